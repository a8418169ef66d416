// The one order the sets and the user's entries combine in: the supplement
// over the generated set, the chosen set (top-bottom or every structure)
// only where no key has an entry, the user's entries over everything; a
// key's first row keeps its place.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "text/DictionaryComposition.h"

namespace zelk::text {
namespace {

using base::DictionaryEntry;

// Every set in the manifest, alternatives included. Top-bottom's 李 木子 and 好 好 meet generated
// entries, and 甲 is only in the alternatives.
ShippedSets Sets() {
    ShippedSets sets;
    // Given out of order: they compose in the manifest's.
    sets.Put("structures", {{"李", "木子"}, {"字", "宀子"}, {"是", "日疋"}});
    sets.Put("supplement", {{"请", "讠青"}, {"骆", "马各"}});
    sets.Put("top-bottom", {{"李", "木子"}, {"好", "好"}, {"字", "宀子"}});
    sets.Put("generated", {{"好", "女子"}, {"李", "李"}, {"请", "言青"}});
    sets.Put("alternatives", {{"请", "言青"}, {"甲", "田丨"}});
    return sets;
}

// Composes the sets with the chosen set named by extra, where the empty name chooses none, and
// lays the user's entries over all.
std::vector<DictionaryEntry> Composed(std::string_view extra,
                                      std::vector<DictionaryEntry> user = {}) {
    return ComposeDictionary(Sets(), extra, user).Entries();
}

TEST(DictionaryCompositionTest, TheSupplementReplacesGeneratedEntriesInTheirPlace) {
    const std::vector<DictionaryEntry> expected = {
        {"好", "女子"}, {"李", "李"}, {"请", "讠青"}, {"骆", "马各"}};
    // 请 keeps the third place of its generated row with the supplement's 讠青, and 骆, new in the
    // supplement, comes after the generated keys.
    EXPECT_EQ(Composed(""), expected);
}

TEST(DictionaryCompositionTest, TheChosenSetOnlyFillsKeysWithoutAnEntry) {
    const std::vector<DictionaryEntry> expected = {
        {"好", "女子"}, {"李", "李"}, {"请", "讠青"}, {"骆", "马各"}, {"字", "宀子"}};
    // top-bottom adds only 字, since its 李 and 好 lose to the generated entries, which are kept.
    EXPECT_EQ(Composed("top-bottom"), expected);
    std::vector<DictionaryEntry> structures = expected;
    structures.push_back({"是", "日疋"});
    EXPECT_EQ(Composed("structures"), structures) << "the one chosen, not both";
}

TEST(DictionaryCompositionTest, TheUsersEntriesReplaceAnySetsWhateverTheCase) {
    const std::vector<DictionaryEntry> user = {{"字", "子宀"}, {"请", "请"}, {"A", "a"}};
    // Six entries: the four composed keys, 字 from top-bottom and the new A. 字 and 请 keep their
    // places with the user's values, and A goes last.
    const MemoryDictionary dictionary = ComposeDictionary(Sets(), "top-bottom", user);
    ASSERT_NE(dictionary.Find("字"), nullptr);
    EXPECT_EQ(dictionary.Find("字")->replacement, "子宀");
    EXPECT_EQ(dictionary.Find("请")->replacement, "请");
    EXPECT_EQ(dictionary.Entries().back(), (DictionaryEntry{"A", "a"}));
    EXPECT_EQ(dictionary.Entries().size(), 6u);
}

TEST(DictionaryCompositionTest, OnlyASetToChooseIsChosenAndTheAlternativesAreNoEntries) {
    // Only sets of the chosen role may be named, and a misspelt name is no set at all.
    EXPECT_THROW(Composed("generated"), std::invalid_argument);
    EXPECT_THROW(Composed("alternatives"), std::invalid_argument);
    EXPECT_THROW(Composed("topBottom"), std::invalid_argument);
    for (const DictionaryEntry& entry : Composed("structures"))
        EXPECT_NE(entry.key, "甲") << "an alternative became an entry";
    ShippedSets sets;
    EXPECT_THROW(sets.Put("extra", {}), std::invalid_argument) << "a set the manifest lacks";
    sets.Put("generated", {{"好", "女子"}});
    // Putting a set again replaces its rows rather than adding a second set.
    sets.Put("generated", {{"好", "女孑"}});
    ASSERT_EQ(sets.Sets().size(), 1u) << "a set given again replaces itself";
    EXPECT_EQ(sets.Entries("generated").front().replacement, "女孑");
    // A set that was never put has no entries.
    EXPECT_TRUE(sets.Entries("structures").empty());
}

TEST(DictionaryCompositionTest, ShippedSplitsAreThoseOfEverySetButTheAlternatives) {
    const ShippedSplits shipped(Sets());
    // The shipped splits include a generated row the supplement replaced, and the rows of a set
    // that is not chosen.
    EXPECT_TRUE(shipped.Holds(U'请', u"言青")) << "the generated split, replaced or not";
    EXPECT_TRUE(shipped.Holds(DictionaryEntry{"是", "日疋"})) << "a set to choose, unchosen";
    EXPECT_FALSE(shipped.Holds(U'甲', u"田丨")) << "an alternative is no shipped split";
    // A null row is no split.
    EXPECT_FALSE(shipped.Holds(DictionaryEntry{"好", std::nullopt}));
}

TEST(DictionaryCompositionTest, TheManifestNamesEachSetOnceWithItsRole) {
    std::set<std::string_view> names;
    for (const SetDescription& set : SetManifest()) {
        EXPECT_TRUE(names.insert(set.name).second) << set.name;
        EXPECT_TRUE(set.file.ends_with(".tsv")) << set.name;
        EXPECT_FALSE(set.chinese.empty() || set.english.empty()) << set.name;
    }
    ASSERT_NE(FindSet("structures"), nullptr);
    EXPECT_EQ(FindSet("structures")->role, SetRole::Chosen);
    EXPECT_EQ(FindSet("top-bottom")->file, "top-bottom.tsv") << "stored names stay";
    EXPECT_EQ(FindSet("topBottom"), nullptr);
    // The chosen-role sets in manifest order, joined by a comma and a space.
    EXPECT_EQ(ChosenSetNames(), "top-bottom, structures");
}

}  // namespace
}  // namespace zelk::text
