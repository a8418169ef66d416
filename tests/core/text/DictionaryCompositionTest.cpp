// The one order the sets and the user's entries combine in: the supplement
// over the generated set, the chosen set (top-bottom or every structure)
// only where no key has an entry, the user's entries over everything; a
// key's first row keeps its place.
#include <gtest/gtest.h>

#include "text/DictionaryComposition.h"

namespace zelk::text {
namespace {

using base::DictionaryEntry;

ShippedSets Sets() {
    ShippedSets sets;
    sets.generated = {{"好", "女子"}, {"李", "李"}, {"请", "言青"}};
    sets.supplement = {{"请", "讠青"}, {"骆", "马各"}};
    sets.topBottom = {{"李", "木子"}, {"好", "好"}, {"字", "宀子"}};
    sets.structures = {{"李", "木子"}, {"字", "宀子"}, {"是", "日疋"}};
    return sets;
}

std::vector<DictionaryEntry> Composed(ExtraSet extra, std::vector<DictionaryEntry> user = {}) {
    return ComposeDictionary(Sets(), extra, user).Entries();
}

TEST(DictionaryCompositionTest, TheSupplementReplacesGeneratedEntriesInTheirPlace) {
    const std::vector<DictionaryEntry> expected = {
        {"好", "女子"}, {"李", "李"}, {"请", "讠青"}, {"骆", "马各"}};
    EXPECT_EQ(Composed(ExtraSet::None), expected);
}

TEST(DictionaryCompositionTest, TheChosenSetOnlyFillsKeysWithoutAnEntry) {
    const std::vector<DictionaryEntry> expected = {
        {"好", "女子"}, {"李", "李"}, {"请", "讠青"}, {"骆", "马各"}, {"字", "宀子"}};
    EXPECT_EQ(Composed(ExtraSet::TopBottom), expected);
    std::vector<DictionaryEntry> structures = expected;
    structures.push_back({"是", "日疋"});
    EXPECT_EQ(Composed(ExtraSet::Structures), structures) << "the one chosen, not both";
}

TEST(DictionaryCompositionTest, TheUsersEntriesReplaceAnySetsWhateverTheCase) {
    const std::vector<DictionaryEntry> user = {{"字", "子宀"}, {"请", "请"}, {"A", "a"}};
    const MemoryDictionary dictionary = ComposeDictionary(Sets(), ExtraSet::TopBottom, user);
    ASSERT_NE(dictionary.Find("字"), nullptr);
    EXPECT_EQ(dictionary.Find("字")->replacement, "子宀");
    EXPECT_EQ(dictionary.Find("请")->replacement, "请");
    EXPECT_EQ(dictionary.Entries().back(), (DictionaryEntry{"A", "a"}));
    EXPECT_EQ(dictionary.Entries().size(), 6u);
}

}  // namespace
}  // namespace zelk::text
