#include "text/PartFinder.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

#include "base/CodePage.h"
#include "base/Unicode.h"

namespace zelk::text {

using base::DictionaryEntry;

namespace {

// The character in GBK; empty when GBK lacks it, or the system lacks GBK (a
// web page).
std::string GbkOf(std::u16string_view character) {
    try {
        const std::string gbk = base::Utf16ToAnsi(character, base::kCodePageGbk);
        return gbk.size() == 2 ? gbk : std::string();
    } catch (const base::CodePageUnavailable&) {
        return {};
    }
}

int GroupOf(const std::string& gbk) {
    if (gbk.empty()) return 4;
    const auto lead = static_cast<unsigned char>(gbk[0]);
    const auto trail = static_cast<unsigned char>(gbk[1]);
    if (trail >= 0xA1 && trail <= 0xFE) {
        if (lead >= 0xB0 && lead <= 0xD7) return 1;
        if (lead >= 0xD8 && lead <= 0xF7) return 2;
    }
    return 3;
}

}  // namespace

int CommonnessGroup(std::u16string_view character) {
    return GroupOf(GbkOf(character));
}

namespace {

// The forms one part is written in: a radical's standalone form and its
// forms as a part, the traditional and the simplified. A part given in any
// of them finds the others.
constexpr std::u16string_view kPartForms[] = {
    u"手扌",   u"言讠訁", u"水氵氺", u"心忄㣺", u"人亻", u"金钅釒", u"火灬", u"刀刂",   u"食饣飠",
    u"糸纟糹", u"示礻",   u"衣衤",   u"犬犭",   u"竹⺮", u"艸艹",   u"辵辶", u"网罒罓", u"牛牜",
    u"足𧾷",   u"乙乚",   u"車车",   u"馬马",   u"門门", u"貝贝",   u"見见", u"鳥鸟",   u"魚鱼",
    u"頁页",   u"風风",   u"長长",   u"麥麦",   u"韋韦", u"齒齿",   u"龍龙", u"龜龟"};

// A part and the other forms of it: each a character of text (a surrogate
// pair is one).
std::vector<std::u16string> FormsOf(const std::u16string& part) {
    for (const std::u16string_view forms : kPartForms) {
        std::vector<std::u16string> each;
        for (std::size_t i = 0; i < forms.size(); i += base::CharacterLength(forms, i))
            each.emplace_back(forms.substr(i, base::CharacterLength(forms, i)));
        if (std::find(each.begin(), each.end(), part) != each.end()) return each;
    }
    return {part};
}

// Whether text holds every part (in any of its forms), each as often as it
// is given.
bool HoldsAll(std::u16string text, const std::vector<std::vector<std::u16string>>& parts) {
    for (const std::vector<std::u16string>& forms : parts) {
        bool held = false;
        for (const std::u16string& form : forms) {
            const std::size_t at = text.find(form);
            if (at == std::u16string::npos) continue;
            text.erase(at, form.size());
            held = true;
            break;
        }
        if (!held) return false;
    }
    return true;
}

// The replacement with each of its characters that has a one-character
// entry written as that entry's replacement: one level of parts further
// (请 讠青 → 讠龶月).
std::u16string OneLevelFurther(std::u16string_view replacement,
                               const std::unordered_map<char32_t, std::u16string>& pieces) {
    std::u16string further;
    for (std::size_t i = 0; i < replacement.size();) {
        const std::size_t length = base::CharacterLength(replacement, i);
        const std::u16string_view part = replacement.substr(i, length);
        const auto piece = pieces.find(base::CodePointOf(part));
        further += piece != pieces.end() && !piece->second.empty()
                       ? std::u16string_view(piece->second)
                       : part;
        i += length;
    }
    return further;
}

}  // namespace

namespace {

// What a search looks for: each part in its forms, and the parts in order.
struct Wanted {
    std::vector<std::vector<std::u16string>> forms;
    std::u16string joined;
};

// The first replacement of each character, for the level further; the part
// splits for those the entries leave whole.
std::unordered_map<char32_t, std::u16string> FirstPieces(
    const std::vector<DictionaryEntry>& entries, const std::vector<DictionaryEntry>* partSplits) {
    std::unordered_map<char32_t, std::u16string> pieces;
    const auto addPieces = [&](const std::vector<DictionaryEntry>& from) {
        for (const DictionaryEntry& entry : from) {
            const std::u16string key = base::Utf8ToUtf16(entry.key);
            if (entry.replacement && base::IsOneCharacter(key))
                pieces.try_emplace(base::CodePointOf(key), base::Utf8ToUtf16(*entry.replacement));
        }
    };
    addPieces(entries);
    if (partSplits) addPieces(*partSplits);
    return pieces;
}

// Each entry, and each alternative as the entry of its character: (how it
// is written, the entry listed).
std::vector<std::pair<const DictionaryEntry*, const DictionaryEntry*>> Searched(
    const std::vector<DictionaryEntry>& entries, const std::vector<DictionaryEntry>* alternatives) {
    std::unordered_map<std::string, const DictionaryEntry*> entryOf;
    std::vector<std::pair<const DictionaryEntry*, const DictionaryEntry*>> searched;
    for (const DictionaryEntry& entry : entries) {
        searched.emplace_back(&entry, &entry);
        if (entry.replacement) entryOf.try_emplace(entry.key, &entry);
    }
    if (alternatives) {
        for (const DictionaryEntry& alternative : *alternatives) {
            const auto own = entryOf.find(alternative.key);
            if (own != entryOf.end()) searched.emplace_back(&alternative, own->second);
        }
    }
    return searched;
}

// How deep the written replacement holds what is wanted: 0 in itself, 1 a
// level further; -1 when it does not.
int DepthOf(const std::u16string& replacement, const Wanted& wanted, bool exact,
            const std::unordered_map<char32_t, std::u16string>& pieces) {
    if (exact) return replacement == wanted.joined ? 0 : -1;
    if (HoldsAll(replacement, wanted.forms)) return 0;
    if (HoldsAll(OneLevelFurther(replacement, pieces), wanted.forms)) return 1;
    return -1;
}

}  // namespace

namespace {

// The one-character entries whose replacement, or one of its other ways of
// writing, depthOf finds (a depth of 0 or more; -1 for not found), the least
// deep first, then the most common: by rank in running text where ranks
// know them, then by GBK's groups, each in GBK's order. What another way of
// writing finds is alternativeDepth deeper.
std::vector<DictionaryEntry> Ranked(const std::vector<DictionaryEntry>& entries,
                                    const CharacterRanks* ranks,
                                    const std::vector<DictionaryEntry>* alternatives,
                                    int alternativeDepth,
                                    const std::function<int(const std::u16string&)>& depthOf) {
    struct Found {
        int depth;
        std::uint32_t rank;  // in running text; characters without one after all ranked
        int group;
        std::string order;  // the key in GBK (pinyin order within GB2312's first level)
        const DictionaryEntry* entry;
    };
    std::vector<Found> found;
    for (const auto& [written, listed] : Searched(entries, alternatives)) {
        const DictionaryEntry& entry = *listed;
        if (!written->replacement) continue;
        const std::u16string key = base::Utf8ToUtf16(entry.key);
        if (!base::IsOneCharacter(key)) continue;
        int depth = depthOf(base::Utf8ToUtf16(*written->replacement));
        if (depth < 0) continue;
        if (written != listed) depth += alternativeDepth;
        const std::optional<std::uint32_t> rank =
            ranks ? ranks->RankOf(base::CodePointOf(key)) : std::nullopt;
        const std::string gbk = GbkOf(key);
        found.push_back({depth, rank.value_or(UINT32_MAX), GroupOf(gbk),
                         gbk.empty() ? entry.key : gbk, &entry});
    }
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.rank != b.rank) return a.rank < b.rank;
        return a.group != b.group ? a.group < b.group : a.order < b.order;
    });
    std::vector<DictionaryEntry> result;
    std::unordered_set<const DictionaryEntry*> listed;
    for (const Found& item : found)
        if (listed.insert(item.entry).second) result.push_back(*item.entry);
    return result;
}

}  // namespace

std::vector<DictionaryEntry> FindByParts(const std::vector<DictionaryEntry>& entries,
                                         const std::vector<std::string>& parts, bool exact,
                                         const CharacterRanks* ranks,
                                         const std::vector<DictionaryEntry>* alternatives,
                                         const std::vector<DictionaryEntry>* partSplits) {
    Wanted wanted;
    for (const std::string& part : parts) {
        const std::u16string text = base::Utf8ToUtf16(part);
        wanted.forms.push_back(FormsOf(text));
        wanted.joined += text;
    }
    const std::unordered_map<char32_t, std::u16string> pieces =
        exact ? std::unordered_map<char32_t, std::u16string>() : FirstPieces(entries, partSplits);
    // Found through another way of writing it: after those whose own split
    // holds the parts at the same level, unless the parts are exact.
    return Ranked(entries, ranks, alternatives, exact ? 0 : 1,
                  [&](const std::u16string& replacement) {
                      return DepthOf(replacement, wanted, exact, pieces);
                  });
}

std::vector<DictionaryEntry> FindByReadings(const std::vector<DictionaryEntry>& entries,
                                            const std::vector<std::string>& syllables,
                                            const PartReadings& readings,
                                            const CharacterRanks* ranks,
                                            const std::vector<DictionaryEntry>* alternatives) {
    if (syllables.empty()) return {};
    return Ranked(entries, ranks, alternatives, 1, [&](const std::u16string& replacement) {
        return readings.Reads(replacement, syllables) ? 0 : -1;
    });
}

}  // namespace zelk::text
