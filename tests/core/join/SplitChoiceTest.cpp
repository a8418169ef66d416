// One character per listed word: the character whose split the join reads
// back most surely.
#include <gtest/gtest.h>

#include "join/Joiner.h"
#include "join/SplitChoice.h"
#include "text/MemoryDictionary.h"
#include "text/WordScope.h"

namespace zelk::join {
namespace {

using base::MergePolicy;

text::MemoryDictionary Dictionary() {
    text::MemoryDictionary dictionary;
    dictionary.Merge({{"好", "女子"}, {"妤", "女子"}, {"林", "木木"}, {"明", "日月"}},
                     MergePolicy::ReplaceKeys);
    return dictionary;
}

struct Fixture {
    text::MemoryDictionary dictionary = Dictionary();
    // 妤 is nearly as common as 好, so that 女子 might be either; 木木 is
    // only ever 林.
    Joiner joiner{dictionary.Entries(), "好\t100\n妤\t90\n林\t100\n明\t100\n人\t100\n"};
};

TEST(SplitChoiceTest, TheCharacterReadBackWithTheWidestMarginIsChosen) {
    Fixture fixture;
    EXPECT_EQ(ChooseSplitCharacter(fixture.joiner, u"好林", fixture.dictionary), 1u);
    EXPECT_EQ(ChooseSplitCharacter(fixture.joiner, u"林好", fixture.dictionary), 0u);
    EXPECT_EQ(ChooseSplitCharacter(fixture.joiner, u"人好", fixture.dictionary), 1u)
        << "the only character with an entry";
    EXPECT_EQ(ChooseSplitCharacter(fixture.joiner, u"人人", fixture.dictionary), std::nullopt);
}

TEST(SplitChoiceTest, EachWordOfTheScopeByItsName) {
    Fixture fixture;
    const std::vector<std::u16string> words = {u"好林", u"人人", u"明"};
    const text::WordScope scope(words);
    const text::ChosenCharacters chosen =
        ChooseSplitCharacters(fixture.joiner, scope, words, fixture.dictionary);
    EXPECT_EQ(chosen.size(), 2u) << "人人 has none";
    EXPECT_EQ(chosen.at(scope.WordNamed(u"好林")), 1u);
    EXPECT_EQ(chosen.at(scope.WordNamed(u"明")), 0u);
}

}  // namespace
}  // namespace zelk::join
