/*
 * Builds the character model's arrays from counted text and answers probability and alternative
 * queries over them. ReadPairs must run before ReadTriples, because it numbers the characters from
 * 1 in code point order and fills the id lookups that ArrayBuilder and ReadTriples use to turn
 * characters into ids. Followers and triples are packed as id << 8 | level and kept ascending by
 * id within each character's or pair's slice, so lookups are binary searches. The query methods
 * check offsets against the spans' sizes and read anything out of range as unseen, since the views
 * may come from a file.
 */
#include "join/CharacterModel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <numeric>

#include "base/Unicode.h"

namespace zelk::join {

using base::DecodeUtf8;

namespace {

// The weight of the pair counts against the characters' own: a pair seen in
// text says more than a character's frequency, but the text is never all
// there is.
constexpr double kPairWeight = 0.8;
// The weight of a triple against its last pair: less than a pair's, since
// triples are seen far fewer times each.
constexpr double kTripleWeight = 0.3;
// Levels run from '!' to '~', 94 of them; level l stands for exp(l / 4) occurrences, so level 0 is
// 1, level 8 is about 7.39, and each step of 4 multiplies the count by e.
constexpr double kLevelScale = 4.0;
constexpr unsigned kLevels = '~' - '!' + 1;
// The count each level stands for.
const std::array<float, 256> kLevelCounts = [] {
    // Entries 94 to 255 stay 0, so a level byte outside the written range reads as never seen, and
    // indexing with & 0xFF keeps every index inside the table.
    std::array<float, 256> counts{};
    for (std::size_t level = 0; level < kLevels; ++level)
        counts[level] = static_cast<float>(std::exp(static_cast<double>(level) / kLevelScale));
    return counts;
}();
// Code points below this are looked up directly in bmpIds; the rest by binary search in
// otherCharacters.
constexpr std::size_t kBmpSize = 0x10000;

// Drops the level byte of a packed follower, leaving its id; followers compare and sort by this
// alone.
std::uint32_t Next(std::uint32_t follower) {
    return follower >> 8;
}

// One parsed line of the pairs text; followers is a view into that text, valid only while the text
// is.
struct Line {
    char32_t character;
    std::uint64_t count;
    std::string_view followers;
};

// The character must be followed directly by a tab, and the count must be a decimal that fills its
// whole field, so "12x" or an empty field fails. With no second tab the followers are empty. On
// failure parsed may be partly written.
bool ParseLine(std::string_view line, Line& parsed) {
    const std::size_t length = DecodeUtf8(line, 0, parsed.character);
    if (length == 0 || length >= line.size() || line[length] != '\t') return false;
    const std::string_view rest = line.substr(length + 1);
    const std::size_t tab = rest.find('\t');
    const std::string_view number = rest.substr(0, tab);
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), parsed.count);
    if (error != std::errc() || end != number.data() + number.size()) return false;
    parsed.followers = tab == std::string_view::npos ? std::string_view() : rest.substr(tab + 1);
    return true;
}

// Splits text into lines and hands each that is no comment to read.
template <typename Read>
void ForEachLine(std::string_view text, Read read) {
    // The last line need not end in '\n'; empty lines are skipped along with '#' lines.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line[0] != '#') read(line);
        start = end + 1;
    }
}

// The arrays being built, with the ids of the characters read so far.
class ArrayBuilder {
  public:
    explicit ArrayBuilder(CharacterModelArrays& arrays) : a_(arrays) {}

    // Valid only once ReadPairs has filled bmpIds and an ascending otherCharacters, as the binary
    // search needs; characters not read give kUnknown.
    std::uint32_t IdOf(char32_t c) const {
        if (c < kBmpSize) return a_.bmpIds[c];
        const auto it = std::lower_bound(a_.otherCharacters.begin(), a_.otherCharacters.end(), c);
        return it != a_.otherCharacters.end() && *it == c
                   ? a_.otherIds[static_cast<std::size_t>(it - a_.otherCharacters.begin())]
                   : CharacterModel::kUnknown;
    }

    // Appends the followers of one line, ordered by id.
    void ReadFollowers(std::string_view list, std::vector<std::uint32_t>& into) const {
        // Each follower is one UTF-8 character with its level byte right after it. Reading stops
        // at a character that does not decode or has no level byte, and skips followers that are
        // unknown or have a level outside '!'..'~'. Example: id 5 with level '#' is stored as 5 <<
        // 8 | 2 = 1282.
        const std::size_t begin = into.size();
        for (std::size_t at = 0; at < list.size();) {
            char32_t next = 0;
            const std::size_t length = DecodeUtf8(list, at, next);
            if (length == 0 || at + length >= list.size()) break;
            const auto level = static_cast<unsigned char>(list[at + length]);
            at += length + 1;
            const std::uint32_t id = IdOf(next);
            if (id == CharacterModel::kUnknown || level < '!' || level > '~') continue;
            into.push_back(id << 8 | static_cast<std::uint32_t>(level - '!'));
        }
        const auto first = into.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto byId = [](std::uint32_t a, std::uint32_t b) { return Next(a) < Next(b); };
        // Only this line's slice is sorted; the is_sorted check spares the sort when followers
        // were written in code point order, which is id order.
        if (!std::is_sorted(first, into.end(), byId)) std::sort(first, into.end(), byId);
    }

  private:
    CharacterModelArrays& a_;
};

// The characters, their counts and followers: ids in code point order, so
// that followers written in that order need no sorting; the first line of a
// character counts.
void ReadPairs(std::string_view pairs, CharacterModelArrays& a) {
    std::vector<Line> lines;
    ForEachLine(pairs, [&](std::string_view line) {
        Line parsed{};
        if (ParseLine(line, parsed)) lines.push_back(parsed);
    });
    // Stable, so the unique below keeps each character's first line in file order.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& x, const Line& y) { return x.character < y.character; });
    lines.erase(
        std::unique(lines.begin(), lines.end(),
                    [](const Line& x, const Line& y) { return x.character == y.character; }),
        lines.end());
    // Id 0 is kUnknown, so counts gets a 0 entry first and real ids start at 1 in the code point
    // order just sorted; otherCharacters therefore ends up ascending.
    a.bmpIds.assign(kBmpSize, CharacterModel::kUnknown);
    a.counts.push_back(0);
    for (const Line& line : lines) {
        const auto id = static_cast<std::uint32_t>(a.counts.size());
        if (line.character < kBmpSize) {
            a.bmpIds[line.character] = id;
        } else {
            a.otherCharacters.push_back(line.character);
            a.otherIds.push_back(id);
        }
        // Counts above UINT32_MAX are clamped to it.
        a.counts.push_back(
            static_cast<std::uint32_t>(std::min<std::uint64_t>(line.count, UINT32_MAX)));
    }
    const ArrayBuilder builder(a);
    // One entry more than counts, so firstFollower[id] and firstFollower[id + 1] bound id's
    // followers. Entries 0 and 1 stay 0, entry i + 1 is set where line i's followers begin, and
    // the last one after the loop. The builder exists only now, once every id is known, so
    // follower characters resolve.
    a.firstFollower.assign(a.counts.size() + 1, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        a.firstFollower[i + 1] = static_cast<std::uint32_t>(a.followers.size());
        builder.ReadFollowers(lines[i].followers, a.followers);
    }
    a.firstFollower[a.counts.size()] = static_cast<std::uint32_t>(a.followers.size());
}

// The triples: the pairs in order, the first line of a pair counting.
void ReadTriples(std::string_view triples, CharacterModelArrays& a) {
    const ArrayBuilder builder(a);
    struct Pair {
        std::uint64_t key;  // before << 32 | previous
        std::string_view followers;
    };
    std::vector<Pair> pairsOfTriples;
    ForEachLine(triples, [&](std::string_view line) {
        char32_t before = 0, previous = 0;
        const std::size_t first = DecodeUtf8(line, 0, before);
        const std::size_t second = first ? DecodeUtf8(line, first, previous) : 0;
        // A line needs two decodable characters followed directly by a tab; otherwise, or when
        // either character is unknown, it is dropped.
        if (second == 0 || first + second >= line.size() || line[first + second] != '\t') return;
        const std::uint32_t x = builder.IdOf(before), y = builder.IdOf(previous);
        if (x == CharacterModel::kUnknown || y == CharacterModel::kUnknown) return;
        pairsOfTriples.push_back({std::uint64_t{x} << 32 | y, line.substr(first + second + 1)});
    });
    // Sorting by key groups pairs by first character and, within that, by ascending second id, as
    // ContextOf's binary search needs; being stable, it keeps duplicates in file order so the
    // first one wins below.
    std::stable_sort(pairsOfTriples.begin(), pairsOfTriples.end(),
                     [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Example: histories for id 2 (two pairs) and id 4 (one) leave 0,0,0,2,0,3,0; the max pass
    // makes 0,0,0,2,2,3,3, so id 2 spans [0, 2) and id 4 spans [2, 3). Empty triples text leaves
    // all zeros and firstTriple as {0}.
    a.firstHistory.assign(a.counts.size() + 1, 0);
    std::uint64_t lastKey = 0;
    for (const Pair& pair : pairsOfTriples) {
        // The empty check lets the first pair through, whatever lastKey starts as.
        if (!a.historyPrevious.empty() && pair.key == lastKey) continue;
        lastKey = pair.key;
        const auto before = static_cast<std::uint32_t>(pair.key >> 32);
        // Stores one past this history; the last write for a character leaves its group's end at
        // firstHistory[before + 1], while characters with no histories keep 0 until the pass
        // below.
        a.firstHistory[before + 1] = static_cast<std::uint32_t>(a.historyPrevious.size() + 1);
        a.historyPrevious.push_back(static_cast<std::uint32_t>(pair.key));
        // One start per history plus the end pushed after the loop, so history h's triples are
        // triples[firstTriple[h] .. firstTriple[h + 1]).
        a.firstTriple.push_back(static_cast<std::uint32_t>(a.triples.size()));
        builder.ReadFollowers(pair.followers, a.triples);
    }
    a.firstTriple.push_back(static_cast<std::uint32_t>(a.triples.size()));
    // Each character's histories end where the next one's begin.
    for (std::size_t id = 1; id < a.firstHistory.size(); ++id)
        a.firstHistory[id] = std::max(a.firstHistory[id], a.firstHistory[id - 1]);
}

}  // namespace

// Pairs come first because the triples' characters become ids through them; the alternatives stay
// empty for AddAlternatives.
CharacterModelArrays CharacterModel::ParseArrays(std::string_view pairs, std::string_view triples) {
    CharacterModelArrays a;
    ReadPairs(pairs, a);
    ReadTriples(triples, a);
    return a;
}

CharacterModel::CharacterModel(std::string_view pairs, std::string_view triples) {
    // The arrays sit on the heap behind a shared_ptr, so the spans taken of their vectors stay
    // valid after the pointer moves into owner_.
    auto arrays = std::make_shared<CharacterModelArrays>(ParseArrays(pairs, triples));
    const CharacterModelArrays& a = *arrays;
    Adopt({a.bmpIds, a.otherCharacters, a.otherIds, a.counts, a.firstFollower, a.followers,
           a.firstHistory, a.historyPrevious, a.firstTriple, a.triples, a.alternativeKeys,
           a.firstAlternative, a.alternativeParts});
    owner_ = std::move(arrays);
}

// Delegates to the Views constructor; owner keeps the storage behind a alive for as long as the
// model holds it.
CharacterModel::CharacterModel(const CharacterModelArrays& a, std::shared_ptr<const void> owner)
    : CharacterModel(Views{a.bmpIds, a.otherCharacters, a.otherIds, a.counts, a.firstFollower,
                           a.followers, a.firstHistory, a.historyPrevious, a.firstTriple, a.triples,
                           a.alternativeKeys, a.firstAlternative, a.alternativeParts},
                     std::move(owner)) {}

CharacterModel::CharacterModel(const Views& views, std::shared_ptr<const void> owner)
    : owner_(std::move(owner)) {
    Adopt(views);
}

void CharacterModel::Adopt(const Views& views) {
    views_ = views;
    // Summed as double so large counts cannot wrap; the added 1 keeps total_ positive for an empty
    // model, as PairProbability divides by it.
    total_ = 1 + std::accumulate(views_.counts.begin(), views_.counts.end(), 0.0);
}

namespace {

// The code points of UTF-8 text, or empty when any part fails to decode.
std::u32string CodePoints(std::string_view utf8) {
    std::u32string points;
    char32_t point = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t length = DecodeUtf8(utf8, at, point);
        if (length == 0) return {};
        points += point;
        at += length;
    }
    return points;
}

}  // namespace

// Keeps only entries whose key is exactly one code point and whose replacement decodes to at least
// one; a missing replacement counts as empty. Whatever alternatives arrays held are replaced.
// Stable sorting by key keeps a key's alternatives in file order; parts are concatenated and
// firstAlternative gets each one's end after its leading 0.
void CharacterModel::AddAlternatives(CharacterModelArrays& arrays,
                                     const std::vector<base::DictionaryEntry>& alternatives) {
    std::vector<std::pair<char32_t, std::u32string>> byKey;
    for (const base::DictionaryEntry& entry : alternatives) {
        const std::u32string key = CodePoints(entry.key);
        const std::u32string parts = CodePoints(entry.replacement.value_or(""));
        if (key.size() == 1 && !parts.empty()) byKey.emplace_back(key[0], parts);
    }
    std::stable_sort(byKey.begin(), byKey.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    arrays.alternativeKeys.clear();
    arrays.alternativeParts.clear();
    arrays.firstAlternative = {0};
    for (const auto& [key, parts] : byKey) {
        arrays.alternativeKeys.push_back(key);
        arrays.alternativeParts.insert(arrays.alternativeParts.end(), parts.begin(), parts.end());
        arrays.firstAlternative.push_back(
            static_cast<std::uint32_t>(arrays.alternativeParts.size()));
    }
}

std::u16string CharacterModel::AlternativeParts(std::size_t i) const {
    const auto& first = views_.firstAlternative;
    // The offsets are checked against each other and against alternativeParts, so damaged arrays
    // give an empty string, which both callers skip.
    if (i + 1 >= first.size() || first[i] > first[i + 1] ||
        first[i + 1] > views_.alternativeParts.size())
        return {};
    std::u16string parts;
    for (std::uint32_t at = first[i]; at < first[i + 1]; ++at)
        parts += base::CodePointToUtf16(views_.alternativeParts[at]);
    return parts;
}

std::vector<base::DictionaryEntry> CharacterModel::Alternatives() const {
    std::vector<base::DictionaryEntry> entries;
    for (std::size_t i = 0; i < AlternativeCount(); ++i) {
        const std::u16string parts = AlternativeParts(i);
        if (!parts.empty()) {
            entries.push_back({base::Utf16ToUtf8(base::CodePointToUtf16(AlternativeKey(i))),
                               base::Utf16ToUtf8(parts)});
        }
    }
    return entries;
}

std::vector<std::u16string> CharacterModel::AlternativesOf(char32_t character) const {
    const auto& keys = views_.alternativeKeys;
    std::vector<std::u16string> found;
    // Keys are ascending, so equal_range finds all of a character's alternatives at once, in
    // stored order.
    const auto range = std::equal_range(keys.begin(), keys.end(), character);
    for (auto it = range.first; it != range.second; ++it) {
        std::u16string parts = AlternativeParts(static_cast<std::size_t>(it - keys.begin()));
        if (!parts.empty()) found.push_back(std::move(parts));
    }
    return found;
}

CharacterModel::Id CharacterModel::IdOf(char32_t character) const {
    Id id = kUnknown;
    // Given views may have a shorter bmpIds; a character past its end is searched among the others
    // instead.
    if (character < views_.bmpIds.size()) {
        id = views_.bmpIds[character];
    } else {
        const auto& others = views_.otherCharacters;
        const auto it = std::lower_bound(others.begin(), others.end(), character);
        const auto index = static_cast<std::size_t>(it - others.begin());
        if (it != others.end() && *it == character && index < views_.otherIds.size())
            id = views_.otherIds[index];
    }
    // An id past counts reads as unknown, so later lookups by id stay within counts.
    return id < views_.counts.size() ? id : kUnknown;
}

float CharacterModel::CountOf(std::span<const std::uint32_t> followers, std::uint32_t first,
                              std::uint32_t last, Id next) {
    // The slice is checked before use, then binary searched by id; the match's level byte indexes
    // kLevelCounts.
    if (first > last || last > followers.size()) return 0.0f;
    const auto begin = followers.begin() + first;
    const auto end = followers.begin() + last;
    const auto it =
        std::lower_bound(begin, end, next, [](std::uint32_t f, Id id) { return Next(f) < id; });
    return it != end && Next(*it) == next ? kLevelCounts[*it & 0xFF] : 0.0f;
}

float CharacterModel::FollowerCount(Id previous, Id next) const {
    // The unknown id, and ids whose slice firstFollower does not bound, give 0.
    if (previous == kUnknown || previous + 1 >= views_.firstFollower.size()) return 0.0f;
    return CountOf(views_.followers, views_.firstFollower[previous],
                   views_.firstFollower[previous + 1], next);
}

namespace {

double PairProbability(double pairCount, double previousCount, double nextCount, double floor,
                       double total) {
    double probability = (1 - kPairWeight) * (nextCount + floor) / total;
    if (previousCount > 0) probability += kPairWeight * pairCount / previousCount;
    return probability;
}

}  // namespace

float CharacterModel::LogProbability(Id previous, Id next, double floor) const {
    // Either id unknown leaves only the unigram term: no pair count and a previous count of 0.
    const bool known = previous != kUnknown && next != kUnknown;
    const double pair = known ? FollowerCount(previous, next) : 0;
    return static_cast<float>(
        std::log(PairProbability(pair, known ? Count(previous) : 0, Count(next), floor, total_)));
}

CharacterModel::Context CharacterModel::ContextOf(Id before, Id previous) const {
    Context context;
    context.previous = previous;
    // context.previous is set before any early return, so an empty context still falls back to the
    // pair model for previous.
    if (before == kUnknown || previous == kUnknown || before + 1 >= views_.firstHistory.size())
        return context;
    // before's histories are historyPrevious[first .. last), ascending, so previous is found by
    // binary search; its position is also its index into firstTriple.
    const std::uint32_t first = views_.firstHistory[before];
    const std::uint32_t last = views_.firstHistory[before + 1];
    const auto& histories = views_.historyPrevious;
    if (first > last || last > histories.size()) return context;
    const auto begin = histories.begin() + first;
    const auto end = histories.begin() + last;
    const auto it = std::lower_bound(begin, end, previous);
    if (it == end || *it != previous) return context;
    const auto index = static_cast<std::size_t>(it - histories.begin());
    if (index + 1 >= views_.firstTriple.size()) return context;
    context.firstTriple = views_.firstTriple[index];
    context.lastTriple = views_.firstTriple[index + 1];
    // The pair's own level count from followers; if the pair is missing there it stays 0 and
    // LogProbability falls back.
    context.history = FollowerCount(before, previous);
    return context;
}

float CharacterModel::LogProbability(const Context& context, Id next, double floor) const {
    if (context.history <= 0 || next == kUnknown)
        return LogProbability(context.previous, next, floor);
    const Id previous = context.previous;
    const double pair = FollowerCount(previous, next);
    const double triple = CountOf(views_.triples, context.firstTriple, context.lastTriple, next);
    // The triple share is capped at 1, since level counts are rounded and a triple's can exceed
    // its pair's. Example: triple level 4 (2.72) over history level 8 (7.39) gives 0.3 * 0.368 =
    // 0.11, plus 0.7 times the pair probability.
    const double probability =
        kTripleWeight * std::min(1.0, triple / context.history) +
        (1 - kTripleWeight) * PairProbability(pair, Count(previous), Count(next), floor, total_);
    return static_cast<float>(std::log(probability));
}

}  // namespace zelk::join
