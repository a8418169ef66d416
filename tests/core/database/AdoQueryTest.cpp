/*
 * Exercises TADOQuery, the cursor over one SQL result, against a chr12 table of three rows that is
 * built again for each test. Reading needs SetSQL and then Open. Changing a row needs Edit before
 * SetFieldAsString, and Post to write it; on an empty result, Edit starts an insert instead. Each
 * misuse raises EDatabaseError, and its message starts with the query's name. The last test opens
 * a second connection in the GBK code page to show that texts cross it as that code page's bytes.
 */
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "base/CodePage.h"
#include "database/AdoQuery.h"
#include "database/DatabaseErrors.h"
#include "database/DictionaryDatabase.h"

namespace zelk::db {
namespace {

using base::AnsiToUtf16;
using base::kCodePageGbk;
using base::Utf16ToAnsi;

using test::QueryColumn;
using test::RunSql;

class AdoQueryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // This runs after the fields are built, so the connection and query exist before the file
        // does. The third row's chr2 is null, and the three rows give the counts of 3 below.
        test::MakeDatabase({{"甲", "一"}, {"乙", "二"}, {"丙", std::nullopt}});
    }
    void OpenAll() {
        query.SetSQL("select * from chr12");
        query.Open();
    }
    // Declared first, so it is destroyed last, after the query and the connection.
    test::ScopedWorkDir dir;
    TADOConnection connection;
    // The name "Q" starts each error message this cursor raises, as the expected texts below show.
    TADOQuery query{"Q", connection};
};

TEST_F(AdoQueryTest, ClosedCursorRefusesWork) {
    EXPECT_FALSE(query.Active());
    EXPECT_THROW(query.RecordCount(), EDatabaseError);
    EXPECT_THROW(query.Edit(), EDatabaseError);
    try {
        query.Delete();
        ADD_FAILURE() << "Delete on a closed cursor raised nothing";
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Q: Cannot perform this operation on a closed dataset");
    }
    query.Close();  // nothing on a closed cursor
}

TEST_F(AdoQueryTest, OpenFetchesEverythingFirstRowCurrent) {
    OpenAll();
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_EQ(query.FieldAsString("chr1"), "甲");
    EXPECT_EQ(query.FieldAsString("CHR2"), "一");  // names compare without case
    // chr3 is no column of chr12, so reading it throws instead of returning empty text.
    EXPECT_THROW(query.FieldAsString("chr3"), EDatabaseError);
}

TEST_F(AdoQueryTest, EmptyResultReadsEmptyText) {
    query.SetSQL("select * from chr12 where chr1 = ?", {"无"});
    query.Open();
    EXPECT_EQ(query.RecordCount(), 0);
    // With no current row, a read gives empty text and also reports null, so empty text alone
    // cannot tell a missing row from an empty value.
    EXPECT_EQ(query.FieldAsString("chr2"), "");
    EXPECT_TRUE(query.FieldIsNull("chr2"));
}

TEST_F(AdoQueryTest, SettingAColumnOutsideAChangeFails) {
    OpenAll();
    try {
        query.SetFieldAsString("chr2", "x");
        FAIL();
    } catch (const EDatabaseError& error) {
        EXPECT_STREQ(error.what(), "Q: Dataset not in edit or insert mode");
    }
    // Post outside edit or insert mode is refused the same way.
    EXPECT_THROW(query.Post(), EDatabaseError);
}

TEST_F(AdoQueryTest, EditOnEmptyResultAppendsAndNewRowGetsTheEngineDefaults) {
    query.SetSQL("select * from sv where oid = 2");
    query.Open();
    // With no row to edit, Edit switches to Insert instead of failing.
    query.Edit();
    EXPECT_EQ(query.GetState(), TADOQuery::State::Insert);
    query.SetFieldAsString("val", "v");
    query.Post();
    EXPECT_EQ(query.GetState(), TADOQuery::State::Browse);
    EXPECT_EQ(query.RecordCount(), 1);
    EXPECT_EQ(query.FieldAsString("oid"), "1");  // the column's default, read back
    // sv already held one row with kInitialSentence, so the appended row comes second by rowid.
    EXPECT_EQ(QueryColumn("select val from sv order by rowid"),
              (std::vector<std::string>{std::string(kInitialSentence), "v"}));
}

TEST_F(AdoQueryTest, CloseDropsAnUnfinishedChange) {
    OpenAll();
    query.Edit();
    query.SetFieldAsString("chr2", "changed");
    // Reads see the set value before Post; Close then discards it without writing it.
    EXPECT_EQ(query.FieldAsString("chr2"), "changed");
    query.Close();
    OpenAll();
    EXPECT_EQ(query.FieldAsString("chr2"), "一");
}

TEST_F(AdoQueryTest, PostWritesOnlyTheColumnsSet) {
    OpenAll();
    RunSql("update chr12 set chr1 = '丁' where chr1 = '甲'");  // behind the cursor's back
    query.Edit();
    query.SetFieldAsString("chr2", "十");
    // The cursor still holds 甲 for chr1. Writing only chr2 keeps the outside change and gives 丁十,
    // where writing every column would give 甲十.
    query.Post();
    EXPECT_EQ(QueryColumn("select chr1 || chr2 from chr12 order by rowid")[0], "丁十");
}

TEST_F(AdoQueryTest, DeleteRemovesTheCurrentRowAndMovesOn) {
    OpenAll();
    // Deleting the first of three rows leaves 2 and makes 乙, the next row, current.
    query.Delete();
    EXPECT_EQ(query.RecordCount(), 2);
    EXPECT_EQ(query.FieldAsString("chr1"), "乙");
    EXPECT_EQ(QueryColumn("select chr1 from chr12 order by rowid"),
              (std::vector<std::string>{"乙", "丙"}));
}

TEST_F(AdoQueryTest, JoinedResultIsReadOnly) {
    query.SetSQL("select a.chr1, b.val from chr12 a, sv b");
    query.Open();
    // A result drawn from two tables is marked read-only, and both Edit and Delete throw.
    EXPECT_TRUE(query.ReadOnly());
    // 3 rows of chr12 times the single row that sv holds here.
    EXPECT_EQ(query.RecordCount(), 3);
    EXPECT_THROW(query.Edit(), EDatabaseError);
    EXPECT_THROW(query.Delete(), EDatabaseError);
}

TEST_F(AdoQueryTest, TextsCrossInTheWindowCodePage) {
    // 𠮷 lies outside the GBK code page and € inside it, as the reads below expect.
    RunSql("insert into chr12 values ('吉', '𠮷士口'), ('欧', '€')");
    TADOConnection gbk(BuildConnectionString(), kCodePageGbk);
    TADOQuery cursor("Q", gbk);
    const std::string key = Utf16ToAnsi(u"吉", kCodePageGbk);
    // The key goes in as GBK bytes and still matches the stored 吉.
    cursor.SetSQL("select * from chr12 where chr1 = ?", {key});
    cursor.Open();
    ASSERT_EQ(cursor.RecordCount(), 1);
    // The character GBK cannot hold reads back as ?.
    EXPECT_EQ(AnsiToUtf16(cursor.FieldAsString("chr2"), kCodePageGbk), u"?士口");

    cursor.Edit();
    cursor.SetFieldAsString("chr2", Utf16ToAnsi(u"士口€", kCodePageGbk));
    cursor.Post();
    // The GBK bytes written are stored as the text 士口€.
    EXPECT_EQ(QueryColumn("select chr2 from chr12 where chr1 = '吉'"),
              std::vector<std::string>{"士口€"});
}

}  // namespace
}  // namespace zelk::db
