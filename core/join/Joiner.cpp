#include "join/Joiner.h"

#include <algorithm>
#include <limits>

#include "base/ChineseCharacters.h"
#include "base/Unicode.h"
#include "join/JoinStream.h"

namespace zelk::join {

using base::AppendUtf16;
using base::CodePointOf;
using base::DictionaryEntry;
using base::IsChineseWriting;
using base::LastCodePoint;
using base::StartsSurrogatePair;

namespace {

// The count given to a dictionary character the model has never seen, and
// to any other unseen character: a character with an entry is a word of
// some text, so it is less rare than an arbitrary symbol.
constexpr double kUnseenKeyCount = 0.5;
constexpr double kUnseenCount = 0.05;
// A character with an entry that stands in split text as itself was not
// split: possible (the user typed it so), but unlikely (a log-probability).
constexpr float kKeptWhole = -8.0f;
// The log-probability a reading of another way of writing a split (言青 for
// 请) costs: such pieces are often plain characters side by side too (水去
// in 流水去), which stay so unless the context asks for the character.
// Chosen on Debian's zh_TW translations and the Tang poems of fortunes-zh:
// the least cost that reads the project's own splits back as well as
// without alternatives.
constexpr float kAlternative = -2.0f;
// Another way made only of characters of running text (人也 for 他, 才是 for
// 提) costs as much as a character kept whole where its split was expected,
// unless the text showed another way within kEvidenceReach places before.
// Chosen on the same texts: fortunes-zh reads back as well as without
// alternatives, and the translations written another way as well as with
// every alternative at kAlternative.
constexpr float kPlainAlternativeAlone = -8.0f;
constexpr std::uint64_t kEvidenceReach = 1000;
// How often the model must have counted a character for it to be one of
// running text (人 and 言 are, by far; 亻 and 讠 are not).
constexpr double kRunningTextCount = 1000;

bool IsRunningText(const CharacterModel& model, std::u16string_view piece) {
    for (std::size_t i = 0; i < piece.size();) {
        const std::size_t length = base::CharacterLength(piece, i);
        if (model.Count(model.IdOf(CodePointOf(piece.substr(i, length)))) < kRunningTextCount)
            return false;
        i += length;
    }
    return true;
}

// The stretches that text split with the dictionary's own pieces can show:
// the end of one piece, then whole pieces or characters of running text,
// then the start of another (艹两 ends 满's 氵艹两; 口亻可 is 口 before 何's
// 亻可). Another way's piece that none of them is tells of another way.
class OwnStretches {
  public:
    // pieces must outlive this.
    OwnStretches(const std::vector<std::u16string>& pieces, const CharacterModel& model)
        : model_(model) {
        for (const std::u16string& piece : pieces) {
            const std::u16string_view whole = piece;
            wholes_.Insert(whole);
            for (std::size_t from = 0; from < whole.size(); ++from) {
                ends_.Insert(whole.substr(from));
                starts_.Insert(whole.substr(0, from + 1));
            }
        }
    }

    bool CanShow(std::u16string_view piece) const {
        std::vector<bool> reached(piece.size() + 1, false);
        reached[0] = true;
        for (std::size_t from = 0; from < piece.size(); ++from) {
            if (!reached[from]) continue;
            for (std::size_t to = from + 1; to <= piece.size(); ++to) {
                const std::u16string_view stretch = piece.substr(from, to - from);
                if ((from == 0 && ends_.Contains(stretch)) || wholes_.Contains(stretch) ||
                    (to == piece.size() && starts_.Contains(stretch)) ||
                    (base::IsOneCharacter(stretch) && IsRunningText(model_, stretch)))
                    reached[to] = true;
            }
        }
        return reached[piece.size()];
    }

  private:
    const CharacterModel& model_;
    StretchSet wholes_, ends_, starts_;
};

}  // namespace

Joiner::Joiner(const std::vector<DictionaryEntry>& dictionary, std::string_view pairs,
               std::string_view triples)
    : Joiner(dictionary, CharacterModel(pairs, triples)) {}

Joiner::Joiner(const std::vector<DictionaryEntry>& dictionary, CharacterModel model)
    : model_(std::move(model)), nodes_(1), bmpKeys_(0x10000, false) {
    Ends ends;
    AddOwnPieces(dictionary, ends);
    AddAlternatives(ends);
    LinkReadings(ends);
}

bool Joiner::TellsOtherWay(std::uint32_t node) const {
    // The stretches the own pieces show are many; a text needs them only
    // once it meets a piece of another way, and a short join seldom does.
    std::call_once(evidenceBuilt_, [this] {
        const OwnStretches own(ownPieces_, model_);
        tells_.assign(nodes_.size(), false);
        for (const auto& [end, piece] : otherPieces_) tells_[end] = !own.CanShow(piece);
        ownPieces_ = {};
        otherPieces_ = {};
    });
    return tells_[node];
}

std::uint32_t Joiner::AddPiece(char32_t character, std::u16string_view piece, Way way, Ends& ends) {
    longestPiece_ = std::max(longestPiece_, piece.size());
    std::uint32_t node = 0;
    for (char16_t unit : piece) {
        const std::uint64_t edge = static_cast<std::uint64_t>(node) << 16 | unit;
        const auto next = static_cast<std::uint32_t>(nodes_.size());
        node = edges_.FindOrAdd(edge, next);
        if (node == next) nodes_.emplace_back();
    }
    ends.emplace_back(node, Reading{character, model_.IdOf(character), way});
    return node;
}

void Joiner::AddOwnPieces(const std::vector<DictionaryEntry>& dictionary, Ends& ends) {
    for (const DictionaryEntry& entry : dictionary) {
        const std::u16string key = base::Utf8ToUtf16(entry.key);
        if (!base::IsOneCharacter(key) || !entry.replacement)
            continue;  // only characters are split
        const char32_t character = CodePointOf(key);
        if (character < 0x10000) {
            bmpKeys_[character] = true;
        } else {
            otherKeys_.insert(character);
        }
        std::u16string piece = base::Utf8ToUtf16(*entry.replacement);
        if (piece.empty()) continue;  // a vanished one cannot come back
        AddPiece(character, piece, Way::Own, ends);
        ownPieces_.push_back(std::move(piece));
    }
}

void Joiner::AddAlternatives(
    Ends& ends) {  // The other ways of writing the splits of the characters the dictionary
    // splits are read back as its own; a character it leaves whole stays
    // whole (上下 is no 卡 where 卡 is not split).
    for (std::size_t i = 0; i < model_.AlternativeCount(); ++i) {
        const char32_t character = model_.AlternativeKey(i);
        if (!HasEntry(character)) continue;
        const std::u16string piece = model_.AlternativeParts(i);
        if (piece.empty()) continue;
        if (IsRunningText(model_, piece)) {
            AddPiece(character, piece, Way::OtherPlain, ends);
        } else {
            const std::uint32_t node = AddPiece(character, piece, Way::Other, ends);
            nodes_[node].otherWay = true;
            otherPieces_.emplace_back(node, piece);
        }
    }
}

void Joiner::LinkReadings(const Ends& ends) {
    // Each node's readings together, in the order they were added (a
    // counting sort by node: the same order as a stable sort).
    std::vector<std::uint32_t> place(nodes_.size() + 1, 0);
    for (const auto& [node, reading] : ends) ++place[node + 1];
    for (std::size_t node = 1; node < place.size(); ++node) place[node] += place[node - 1];
    std::vector<const std::pair<std::uint32_t, Reading>*> sorted(ends.size());
    for (const auto& end : ends) sorted[place[end.first]++] = &end;
    readings_.reserve(ends.size());
    for (const auto* pair : sorted) {
        const Reading& reading = pair->second;
        Node& end = nodes_[pair->first];
        const auto first = readings_.begin() + end.firstReading;
        if (end.readingCount == 0) {
            end.firstReading = static_cast<std::uint32_t>(readings_.size());
        } else if (std::any_of(first, first + end.readingCount, [&](const Reading& r) {
                       return r.character == reading.character;
                   })) {
            continue;  // the same entry twice
        }
        readings_.push_back(reading);
        ++end.readingCount;
    }
}

bool Joiner::HasEntry(char32_t character) const {
    if (character < 0x10000) return bmpKeys_[character];
    return otherKeys_.count(character) != 0;
}

std::uint32_t Joiner::Child(std::uint32_t node, char16_t unit) const {
    return edges_.Find(static_cast<std::uint64_t>(node) << 16 | unit);
}

std::u16string Joiner::Join(std::u16string_view text, std::u16string_view separator) const {
    JoinStream stream(*this, std::u16string(separator));
    std::u16string joined = stream.Push(text);
    joined += stream.Finish();
    return joined;
}

Joiner::Scored Joiner::Read(std::u16string_view text, const Excluded* excluded) const {
    ReadingPath path(model_, std::max<std::size_t>(longestPiece_, 1));
    WritingEvidence evidence;
    Scored scored;
    for (std::size_t i = 0; i < text.size(); ++i, evidence.Advance()) {
        if (path.Reached()) OfferPlace(text, i, path, evidence, excluded);
        path.Advance(scored.reading);
    }
    scored.score = path.Finish(scored.reading);
    return scored;
}

bool Joiner::WritingEvidence::OtherWayNear() const {
    return lastOther_ != UINT64_MAX && place_ - lastOther_ <= kEvidenceReach;
}

float Joiner::PenaltyOf(Way way, bool otherWayNear) {
    switch (way) {
        case Way::Own:
            return 0.0f;
        case Way::Other:
            return kAlternative;
        case Way::OtherPlain:
            return otherWayNear ? kAlternative : kPlainAlternativeAlone;
    }
    return 0.0f;
}

void Joiner::OfferPlace(std::u16string_view text, std::size_t i, ReadingPath& path,
                        WritingEvidence& evidence, const Excluded* excluded) const {
    // The character at i as it stands.
    const std::size_t length = base::CharacterLength(text, i);
    const char32_t standing = CodePointOf(text.substr(i, length));
    const bool hasEntry = HasEntry(standing);
    path.Offer(length, standing, model_.IdOf(standing), hasEntry ? kUnseenKeyCount : kUnseenCount,
               hasEntry ? kKeptWhole : 0.0f);
    // Every character whose piece starts here.
    const bool near = evidence.OtherWayNear();
    bool sawOtherWay = false;
    std::uint32_t node = 0;
    for (std::size_t j = i; j < text.size(); ++j) {
        node = Child(node, text[j]);
        if (node == 0) break;
        const Node& reached = nodes_[node];
        // A reading may not end inside a surrogate pair.
        if (reached.readingCount == 0 || StartsSurrogatePair(text, j)) continue;
        if (reached.otherWay && TellsOtherWay(node)) sawOtherWay = true;
        for (std::uint32_t r = 0; r < reached.readingCount; ++r) {
            const Reading& reading = readings_[reached.firstReading + r];
            if (excluded && excluded->at == i && excluded->length == j + 1 - i &&
                excluded->character == reading.character)
                continue;
            path.Offer(j + 1 - i, reading.character, reading.id, kUnseenKeyCount,
                       PenaltyOf(reading.way, near));
        }
    }
    if (sawOtherWay) evidence.SawOtherWay();
}

bool Joiner::OfferPiece(std::u16string_view run, ReadingPath& path) const {
    std::uint32_t node = 0;
    for (std::size_t j = 0; j < run.size(); ++j) {
        node = Child(node, run[j]);
        if (node == 0) return false;
    }
    const Node& reached = nodes_[node];
    if (run.empty() || reached.readingCount == 0) return false;
    for (std::uint32_t r = 0; r < reached.readingCount; ++r) {
        const Reading& reading = readings_[reached.firstReading + r];
        path.Offer(1, reading.character, reading.id, kUnseenKeyCount, PenaltyOf(reading.way, true));
    }
    return true;
}

void Joiner::OfferStanding(char32_t character, ReadingPath& path) const {
    path.Offer(1, character, model_.IdOf(character),
               HasEntry(character) ? kUnseenKeyCount : kUnseenCount);
}

}  // namespace zelk::join
