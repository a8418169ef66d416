// Varied splits: one choice a character, by the seed and the character's
// place in all the text walked; whole characters and the user's own
// entries never vary.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "text/MemoryDictionary.h"
#include "text/PieceFormat.h"
#include "text/SplitVariation.h"
#include "text/SplitWalk.h"
#include "text/WordScope.h"

namespace zelk::text {
namespace {

// 请 has two alternatives and 好 one, while 林 has none and so can never vary.
const std::map<char32_t, std::vector<std::u16string>> kAlternatives = {{U'请', {u"言青", u"讠靑"}},
                                                                       {U'好', {u"女孑"}}};

// The second function returns a character's alternatives, or nullptr when it has none. The third
// says whether a split is the shipped one: for 好 only 女子 is, and any split of another character
// counts as shipped.
SplitVariation Variation(std::uint32_t seed) {
    return SplitVariation(
        seed,
        [](char32_t character) {
            const auto found = kAlternatives.find(character);
            return found == kAlternatives.end() ? nullptr : &found->second;
        },
        // 好's own entry 女子 is shipped; any other is the user's.
        [](char32_t character, std::u16string_view split) {
            return character != U'好' || split == u"女子";
        });
}

// Builds a dictionary whose entry for 好 can be given, so that a test can make it the user's own.
MemoryDictionary Dictionary(std::string good = "女子") {
    MemoryDictionary dictionary;
    dictionary.Merge({{"请", "讠青"}, {"好", good}, {"林", "木木"}},
                     base::MergePolicy::ReplaceKeys);
    return dictionary;
}

// Sets the variation into the scopes and collects each piece the walk reports, pushing the parts
// in order before Finish.
std::u16string Split(MemoryDictionary& dictionary, SplitVariation& vary,
                     const std::vector<std::u16string_view>& parts, SplitScopes scopes = {}) {
    std::u16string out;
    scopes.vary = &vary;
    SplitWalk walk(
        dictionary, [&](std::u16string_view, std::u16string_view piece) { out += piece; },
        std::move(scopes));
    for (std::u16string_view part : parts) walk.Push(part);
    walk.Finish();
    return out;
}

TEST(SplitVariationTest, TheChoiceIsOneFunctionOfTheSeedAndThePlace) {
    std::set<std::size_t> seen;
    for (std::uint64_t index = 0; index < 200; ++index) {
        const std::size_t choice = SplitVariation::Choice(7, index, 3);
        EXPECT_LT(choice, 3u);
        EXPECT_EQ(SplitVariation::Choice(7, index, 3), choice);
        seen.insert(choice);
    }
    EXPECT_EQ(seen.size(), 3u) << "every choice is taken somewhere";
    std::size_t differ = 0;
    for (std::uint64_t index = 0; index < 200; ++index)
        differ += SplitVariation::Choice(7, index, 3) != SplitVariation::Choice(8, index, 3);
    EXPECT_GT(differ, 50u) << "another seed chooses otherwise";
    // With one alternative or none, the choice is always 0.
    EXPECT_EQ(SplitVariation::Choice(7, 5, 1), 0u);
    EXPECT_EQ(SplitVariation::Choice(7, 5, 0), 0u);
}

TEST(SplitVariationTest, SameSeedSameTextSameSplitsWhereverTheTextIsCut) {
    MemoryDictionary dictionary = Dictionary();
    const std::u16string text = u"请好林，请请好好请林abc请好";
    SplitVariation whole = Variation(11);
    const std::u16string once = Split(dictionary, whole, {text});
    SplitVariation cut = Variation(11);
    // Cut after five characters, the second push still continues the places counted in the first,
    // so the splits match the single push.
    EXPECT_EQ(Split(dictionary, cut,
                    {std::u16string_view(text).substr(0, 5), std::u16string_view(text).substr(5)}),
              once);
    // Each character takes its split or an alternative; 林 has none.
    EXPECT_NE(once.find(u"木木"), std::u16string::npos);
    bool varied = false;
    // Some seed below 20 must give a different text, which shows the alternatives are taken at
    // all.
    for (std::uint32_t seed = 0; seed < 20 && !varied; ++seed) {
        SplitVariation other = Variation(seed);
        varied = Split(dictionary, other, {text}) != once;
    }
    EXPECT_TRUE(varied);
}

TEST(SplitVariationTest, ThePlaceCountsEveryCharacterKeptOrNot) {
    // With 好 kept by --keep, 请 after it still has its place in the text:
    // the same choice as without the keeping.
    MemoryDictionary dictionary = Dictionary();
    const WordScope keep({u"好"});
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        SplitVariation plain = Variation(seed), kept = Variation(seed);
        const std::u16string a = Split(dictionary, plain, {u"好请请请"});
        const std::u16string b = Split(dictionary, kept, {u"好请请请"}, {.keep = &keep});
        // In a, 好 is split into a two-unit piece, and in b it is written whole as one unit, so
        // comparing the tails after it lines up the three 请 pieces.
        EXPECT_EQ(b.substr(1), a.substr(a.size() - b.size() + 1)) << seed;
        EXPECT_EQ(b[0], u'好');
    }
}

TEST(SplitVariationTest, TheUsersOwnEntryAndWholeCharactersNeverVary) {
    // The split 女孑子 is not the shipped 女子, so 好 keeps it under every seed. 林 has no alternatives,
    // and the letter a stays whole.
    MemoryDictionary dictionary = Dictionary("女孑子");  // the user's own
    for (std::uint32_t seed = 0; seed < 30; ++seed) {
        SplitVariation vary = Variation(seed);
        EXPECT_EQ(Split(dictionary, vary, {u"好a林"}), u"女孑子a木木");
    }
}

}  // namespace
}  // namespace zelk::text
