/*
 * Checks the search for characters by the parts their dictionary splits hold: how the results are
 * ordered (by rank in running text when given, otherwise by commonness group), each part counted
 * as often as given, variant forms of a part, and matches one level further through a part's own
 * split. Exact search asks instead for the whole split, in order, and looks no level further.
 * Alternative splits and a separate set of part splits widen the search, and each character is
 * still listed once, with its own entry. Readings of parts, the spelling of typed pinyin and the
 * commonness groups are tested on their own.
 */
#include <gtest/gtest.h>

#include "text/PartFinder.h"

namespace zelk::text {
namespace {

using base::DictionaryEntry;

// Holds two entries for 材 with different values, a two-character key, an entry with no value, and
// a character beyond the BMP. The tests expect the two-character key and the valueless entry never
// to be found.
const std::vector<DictionaryEntry> kEntries = {
    {"林", "木木"},       {"村", "木寸"},       {"桠", "木亚"}, {"好", "女子"},
    {"孬", "不好"},       {"森", "木木木"},     {"材", "木才"}, {"材", "木才?"},
    {"木木", "two keys"}, {"无", std::nullopt}, {"𣏾", "木木"}};

// Keys are joined with a trailing blank, so every expected string ends in one, and a key found
// through two entries appears twice.
std::string Keys(const std::vector<DictionaryEntry>& found) {
    std::string keys;
    for (const DictionaryEntry& entry : found) keys += entry.key + " ";
    return keys;
}

TEST(PartFinderTest, OnePartCommonCharactersFirst) {
    // 村 林 材 材 (GB2312 level 1, by pinyin), 桠 (level 2), then 𣏾 (outside GBK);
    // "木木" is no single character, 无 has no replacement.
    EXPECT_EQ(Keys(FindByParts(kEntries, {"木"}, false)), "材 材 村 林 森 桠 𣏾 ");
}

TEST(PartFinderTest, RanksInRunningTextComeFirst) {
    // A rank is the 1-based line of the character in the text. Here 林 is 1 and 村 is 4, and a
    // character that is not listed has none.
    const CharacterRanks ranks("林\n的\n森\n村\n");
    EXPECT_EQ(ranks.RankOf(U'林'), 1u);
    EXPECT_EQ(ranks.RankOf(U'村'), 4u);
    EXPECT_EQ(ranks.RankOf(U'桠'), std::nullopt);
    // Ranked characters come first in rank order (林 1, 森 3, 村 4). The unranked follow in the same
    // order as without ranks.
    EXPECT_EQ(Keys(FindByParts(kEntries, {"木"}, false, &ranks)), "林 森 村 材 材 桠 𣏾 ");
}

TEST(PartFinderTest, EveryPartAsOftenAsGiven) {
    // 孬 splits into 不好, and 好 holds both parts, so 孬 is found one level further, after 好.
    EXPECT_EQ(Keys(FindByParts(kEntries, {"女", "子"}, false)), "好 孬 ") << "孬 through 好";
    // 森 holds three 木, which covers two. 村 and 材 hold only one.
    EXPECT_EQ(Keys(FindByParts(kEntries, {"木", "木"}, false)), "林 森 𣏾 ");
    EXPECT_EQ(Keys(FindByParts(kEntries, {"木", "木", "木"}, false)), "森 ");
    // Without exact, the order of the parts does not matter.
    EXPECT_EQ(Keys(FindByParts(kEntries, {"子", "女"}, false)), "好 孬 ");
}

TEST(PartFinderTest, APartInAnyOfItsFormsAndOneLevelFurther) {
    const std::vector<DictionaryEntry> entries = {{"拆", "扌斥"}, {"请", "讠青"}, {"青", "龶月"},
                                                  {"朋", "月月"}, {"謝", "訁射"}, {"陣", "阝車"},
                                                  {"阵", "阝车"}, {"晴", "日青"}, {"明", "日月"}};
    // 扌 is matched as a form of 手, and 讠 and 訁 both as forms of 言, whichever of them is given.
    EXPECT_EQ(Keys(FindByParts(entries, {"手"}, false)), "拆 ");
    EXPECT_EQ(Keys(FindByParts(entries, {"言"}, false)), "请 謝 ");
    EXPECT_EQ(Keys(FindByParts(entries, {"讠"}, false)), "请 謝 ");
    EXPECT_EQ(Keys(FindByParts(entries, {"车"}, false)), "阵 陣 ");
    // 青 (龶月) holds 月: 请 and 晴 a level further, after those that hold it.
    EXPECT_EQ(Keys(FindByParts(entries, {"月"}, false)), "明 朋 青 晴 请 ");
    EXPECT_EQ(Keys(FindByParts(entries, {"月", "月"}, false)), "朋 ");
    // 请 holds 讠, a form of 言, directly, and 月 through the split of 青.
    EXPECT_EQ(Keys(FindByParts(entries, {"言", "月"}, false)), "请 ");
    EXPECT_EQ(Keys(FindByParts(entries, {"言", "青"}, true)), "") << "exact takes no forms";
}

TEST(PartFinderTest, PartSplitsReachALevelFurtherWhereTheEntriesLeaveThePartWhole) {
    // A left-right dictionary leaves 青 whole; the set for every structure
    // splits it. The entries' own split of a part comes first (明 日月, so
    // 萌 holds no 口 a level further).
    const std::vector<DictionaryEntry> entries = {
        {"请", "讠青"}, {"明", "日月"}, {"晶", "日日日"}, {"萌", "艹明"}};
    // These are used only to split a part further where the entries leave it whole. Here 青 has no
    // entry of its own.
    const std::vector<DictionaryEntry> partSplits = {
        {"青", "龶月"}, {"日", "口一"}, {"明", "口月"}};
    // Without the part splits, 请 is not found, because nothing splits its 青. 萌 is found through
    // the entry for 明.
    EXPECT_EQ(Keys(FindByParts(entries, {"月"}, false)), "明 萌 ");
    EXPECT_EQ(Keys(FindByParts(entries, {"月"}, false, nullptr, nullptr, &partSplits)),
              "明 萌 请 ");
    // Through 日 split as 口一, both 晶 and 明 hold 口.
    EXPECT_EQ(Keys(FindByParts(entries, {"口"}, false, nullptr, nullptr, &partSplits)), "晶 明 ");
    EXPECT_EQ(Keys(FindByParts(entries, {"讠", "青"}, true, nullptr, nullptr, &partSplits)), "请 ");
    EXPECT_EQ(Keys(FindByParts(entries, {"龶"}, true, nullptr, nullptr, &partSplits)), "")
        << "exact looks no level further";
}

TEST(PartFinderTest, ExactIsThePartsInOrderAndNothingElse) {
    // An exact 木木 matches the whole split of 林 and 𣏾, but not 森's 木木木.
    EXPECT_EQ(Keys(FindByParts(kEntries, {"木", "木"}, true)), "林 𣏾 ");
    EXPECT_EQ(Keys(FindByParts(kEntries, {"子", "女"}, true)), "");
    // One part given as 木才 must equal a whole split, so 材 is found through 木才 and not through 木才?,
    // and is listed once.
    EXPECT_EQ(Keys(FindByParts(kEntries, {"木才"}, true)), "材 ");
}

TEST(PartFinderTest, PartWithNoCharacterFindsNothing) {
    EXPECT_TRUE(FindByParts(kEntries, {"龘"}, false).empty());
}

TEST(PartFinderTest, TheOtherWaysOfWritingSplitsAreSearchedToo) {
    const std::vector<DictionaryEntry> alternatives = {
        {"好", "女孑"}, {"村", "木又寸"}, {"村", "寸木"}, {"卡", "上下"}};
    // Listed once, with the character's own entry, at the level it is found.
    const std::vector<DictionaryEntry> found =
        FindByParts(kEntries, {"孑"}, false, nullptr, &alternatives);
    // The character comes back with its own entry 女子, not with the alternative split that matched.
    EXPECT_EQ(found, (std::vector<DictionaryEntry>{{"好", "女子"}}));
    // 村 is found through its alternative 木又寸, because its own split holds no 又.
    EXPECT_EQ(Keys(FindByParts(kEntries, {"又", "寸"}, false, nullptr, &alternatives)), "村 ");
    // After those whose own split holds the parts: 木 寸 finds 村 itself first.
    const std::vector<DictionaryEntry> more = {{"林", "木寸"}};
    // 村 is found through its own split and 林 only through the alternative, so 村 comes first.
    EXPECT_EQ(Keys(FindByParts(kEntries, {"木", "寸"}, false, nullptr, &more)), "村 林 ");
    EXPECT_EQ(Keys(FindByParts(kEntries, {"寸", "木"}, true, nullptr, &alternatives)), "村 ");
    // 卡 has no entry: its alternative finds nothing.
    EXPECT_EQ(Keys(FindByParts(kEntries, {"上"}, false, nullptr, &alternatives)), "");
}

TEST(PartFinderTest, ByTheReadingsOfThePartsInOrder) {
    // Tab-separated lines of part and readings, where a line starting with # and a blank line are
    // skipped. A part may have several readings separated by blanks, as 不 does.
    const PartReadings readings(
        "# part, readings\n木\tmu\n寸\tcun\n女\tnv\n子\tzi\n孑\tjie\n不\tbu fou\n\n");
    EXPECT_EQ(Keys(FindByReadings(kEntries, {"mu", "cun"}, readings)), "村 ");
    EXPECT_EQ(Keys(FindByReadings(kEntries, {"cun", "mu"}, readings)), "") << "in order";
    // A single reading cannot match the two parts of 木寸: every part of the split must be read.
    EXPECT_EQ(Keys(FindByReadings(kEntries, {"mu"}, readings)), "") << "every part read";
    EXPECT_EQ(Keys(FindByReadings(kEntries, {"mu", "mu"}, readings)), "林 𣏾 ");
    EXPECT_EQ(Keys(FindByReadings(kEntries, {"mu", "cai"}, readings)), "") << "才 has no reading";
    // Another way of writing a split is read too, after the own splits.
    const std::vector<DictionaryEntry> alternatives = {{"好", "女孑"}, {"林", "木寸"}};
    EXPECT_EQ(Keys(FindByReadings(kEntries, {"nv", "jie"}, readings, nullptr, &alternatives)),
              "好 ");
    EXPECT_EQ(Keys(FindByReadings(kEntries, {"mu", "cun"}, readings, nullptr, &alternatives)),
              "村 林 ");
    // If any character has no reading, there are no spellings at all.
    EXPECT_EQ(readings.Spellings(u"不好", 8), std::vector<std::string>{}) << "好 has no reading";
    EXPECT_EQ(readings.Spellings(u"不子", 8), (std::vector<std::string>{"bu zi", "fou zi"}));
    // Every combination is formed in order, and the limit of 3 leaves out the fourth, "fou fou".
    EXPECT_EQ(readings.Spellings(u"不不", 3),
              (std::vector<std::string>{"bu bu", "bu fou", "fou bu"}));
}

TEST(PartFinderTest, PinyinAsPeopleTypeIt) {
    using Syllables = std::vector<std::string>;
    EXPECT_EQ(PinyinSyllables("nv zi"), (Syllables{"nv", "zi"}));
    // Capitals are lowered, tone marks are dropped, ǚ becomes v, and the apostrophe separates
    // syllables.
    EXPECT_EQ(PinyinSyllables("Nǚ'zǐ"), (Syllables{"nv", "zi"}));
    // The old spelling u: becomes v, and tone digits separate syllables.
    EXPECT_EQ(PinyinSyllables("nu:3zi3"), (Syllables{"nv", "zi"}));
    EXPECT_EQ(PinyinSyllables("  shuǐ  gǔ yuè "), (Syllables{"shui", "gu", "yue"}));
    EXPECT_EQ(PinyinSyllables("lü"), (Syllables{"lv"}));
    // Any part that is not pinyin, whether a Chinese character, a trailing hyphen or nothing but
    // separators, makes the whole result empty.
    EXPECT_EQ(PinyinSyllables("女 zi"), Syllables{});
    EXPECT_EQ(PinyinSyllables("zi-"), Syllables{});
    EXPECT_EQ(PinyinSyllables(" ' "), Syllables{});
}

TEST(PartFinderTest, CommonnessGroups) {
    // These are the groups the unranked results are ordered by, from 1 for the commonest
    // characters to 4 for those outside GBK and for anything that is not Chinese.
    EXPECT_EQ(CommonnessGroup(u"的"), 1);
    EXPECT_EQ(CommonnessGroup(u"桠"), 2);
    EXPECT_EQ(CommonnessGroup(u"丂"), 3);
    EXPECT_EQ(CommonnessGroup(u"𣏾"), 4);
    EXPECT_EQ(CommonnessGroup(u"a"), 4);
}

}  // namespace
}  // namespace zelk::text
