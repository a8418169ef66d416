/*
 * Checks creating, importing into and exporting from the dictionary file with whole-table
 * operations. CreateDictionaryDatabase refuses an existing file unless told to overwrite it, and
 * leaves no temporary file. ImportDictionary merges entries under a MergePolicy and reports its
 * counts in an ImportSummary. ExportDictionary gives back every entry along with each cell's kind.
 * Each test works on Zelk.dll in its own scoped folder.
 */
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "database/AdoQuery.h"
#include "database/DictionaryDatabase.h"
#include "database/RecordOperations.h"
#include "database/SqliteStatement.h"

namespace zelk::db {
namespace {

using base::DictionaryEntry;
using base::MergePolicy;

TEST(DictionaryDatabaseTest, CreateRefusesToOverwriteUnlessAsked) {
    test::ScopedWorkDir dir;
    // The last argument allows overwriting; with false, a second create over the existing file
    // throws runtime_error.
    CreateDictionaryDatabase("Zelk.dll", {{"好", "女子"}}, "first", false);
    EXPECT_THROW(CreateDictionaryDatabase("Zelk.dll", {}, "second", false), std::runtime_error);
    TADOConnection connection;
    TADOQuery settings("ADOQueryInit", connection);
    // The third argument of the create is what LoadSavedSentence reads back.
    EXPECT_EQ(LoadSavedSentence(settings), "first");
    // Closed first, so the next load reads the rewritten file.
    connection.Close();
    CreateDictionaryDatabase("Zelk.dll", {}, "second", true);
    EXPECT_EQ(LoadSavedSentence(settings), "second");
    // The folder holds Zelk.dll alone, with nothing left over from the rewrite.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file may be left behind";
}

TEST(DictionaryDatabaseTest, ImportMergesOrReplacesAndExportReadsBack) {
    test::ScopedWorkDir dir;
    CreateDictionaryDatabase("Zelk.dll", {{"好", "女子"}, {"林", "木木"}}, "s", false);
    TADOConnection connection;
    const base::ImportSummary merged = ImportDictionary(
        connection, {{"好", "子女"}, {"明", "日月"}, {"明", "日 月"}}, MergePolicy::ReplaceKeys);
    EXPECT_EQ(merged.added, 1u);
    EXPECT_EQ(merged.changed, 1u);
    EXPECT_EQ(merged.repeated, 1u);  // the second 明 replaces the import's own first
    EXPECT_EQ(ExportDictionary(connection),
              (std::vector<DictionaryEntry>{{"好", "子女"}, {"林", "木木"}, {"明", "日 月"}}));
    // ReplaceAll replaces the whole table, and a null replacement exports as null.
    ImportDictionary(connection, {{"一", std::nullopt}}, MergePolicy::ReplaceAll);
    EXPECT_EQ(ExportDictionary(connection), (std::vector<DictionaryEntry>{{"一", std::nullopt}}));
}

TEST(DictionaryDatabaseTest, ImportThatKeepsExistingKeysAddsOnlyNewOnes) {
    test::ScopedWorkDir dir;
    CreateDictionaryDatabase("Zelk.dll", {{"好", "user's own"}, {"林", "木木"}}, "s", false);
    TADOConnection connection;
    // Keys compare as the column does: Q is the import's own q.
    const base::ImportSummary summary = ImportDictionary(
        connection,
        {{"好", "女子"}, {"明", "日月"}, {"明", "日 月"}, {"林", "x"}, {"q", "1"}, {"Q", "2"}},
        MergePolicy::KeepExisting);
    // 明 and Q are new (added 2). The second 明 and Q over q are repeats (repeated 2). 好 and 林 exist
    // and keep their values (kept 2), so nothing is changed.
    EXPECT_EQ(summary.added, 2u);
    EXPECT_EQ(summary.changed, 0u);
    EXPECT_EQ(summary.repeated, 2u);
    EXPECT_EQ(summary.kept, 2u);
    EXPECT_EQ(ExportDictionary(connection),
              (std::vector<DictionaryEntry>{
                  {"好", "user's own"}, {"林", "木木"}, {"明", "日 月"}, {"Q", "2"}}));
}

// A cell another program wrote as a blob stays a blob through an export and
// a restore: a text copy of a blob key would be found by lookups that never
// found the blob.
TEST(DictionaryDatabaseTest, RestoreKeepsEachCellsKind) {
    test::ScopedWorkDir dir;
    CreateDictionaryDatabase("Zelk.dll", {{"林", "木木"}}, "s", false);
    TADOConnection connection;
    // Opened explicitly so that Handle gives a live connection for the raw insert.
    connection.OpenCurrentFile();
    // The first row's key and the second row's value are written as blob literals, as another
    // program might write them.
    ExecuteSql(connection.Handle(),
               "insert into chr12 values (X'E5A5BD', 'blob key'), ('好', X'00FF41')");
    const std::vector<DictionaryEntry> table = ExportDictionary(connection);
    // 林 plus the two inserted rows.
    ASSERT_EQ(table.size(), 3u);
    // The blob key exports as the text 好 but keeps CellKind::Blob.
    EXPECT_EQ(table[1], DictionaryEntry("好", "blob key", base::CellKind::Blob));
    // The literal is split because "\xFFA" would read as one hex escape; the explicit length 3
    // keeps the leading zero byte.
    EXPECT_EQ(table[2], DictionaryEntry("好",
                                        std::string("\0\xFF"
                                                    "A",
                                                    3),
                                        base::CellKind::Text, base::CellKind::Blob));
    // Restoring the export with ReplaceAll must give the same export back.
    ImportDictionary(connection, table, MergePolicy::ReplaceAll);
    EXPECT_EQ(ExportDictionary(connection), table);
    // Comparing with the text '好' matches only the text-keyed row; a blob key turned into text
    // would make the count 2.
    SqliteStatement lookup(connection.Handle(), "select count(*) from chr12 where chr1 = '好'");
    ASSERT_TRUE(lookup.Step());
    EXPECT_EQ(lookup.ColumnInt64(0), 1) << "the blob key must not turn into text";
}

}  // namespace
}  // namespace zelk::db
