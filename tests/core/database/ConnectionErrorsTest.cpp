/*
 * Checks the messages and fault codes the database layer raises when the file is missing, keyed
 * with another password, unencrypted, not a database, a folder, locked, damaged, read-only, or
 * lacking a table or column. The checks go through the record operations, using the fixture's
 * connection and its lookup, maintenance and settings cursors. ErrorOf turns a thrown error into
 * its message, so each test can compare the exact text. Several tests also show that a failed open
 * leaves the connection or cursor closed. Once the file becomes usable, the same objects work
 * again without any reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "DatabaseFixture.h"
#include "database/AdoQuery.h"
#include "database/DatabaseErrors.h"
#include "database/DictionaryDatabase.h"
#include "database/ReadTransaction.h"
#include "database/RecordOperations.h"

namespace zelk::db {
namespace {

using base::DictionaryEntry;

using test::ErrorOf;
using test::MakeDatabase;
using test::QueryColumn;
using test::RunSql;

class ConnectionErrorsTest : public test::DatabaseFixture {
  protected:
    // Enough entries to fill many pages.
    static std::vector<DictionaryEntry> DefaultTestEntries(int count) {
        // Each generated key is k followed by its index, with twenty x's as its value. 好 comes
        // after them all and is the row the damaged-file test looks up.
        std::vector<DictionaryEntry> entries;
        for (int i = 0; i < count; ++i) {
            entries.push_back({"k" + std::to_string(i), std::string(20, 'x')});
        }
        entries.push_back({"好", "女子"});
        return entries;
    }

    // The work folder's Zelk.dll, normalized, in the form the path takes inside error messages.
    std::string FullPath() const { return (dir.path() / "Zelk.dll").lexically_normal().string(); }
};

TEST_F(ConnectionErrorsTest, MissingFileNamesItsFullPathUntilTheFileAppears) {
    const std::string expected = "Could not find file '" + FullPath() + "'.";
    // While the file is absent, operations on all three cursors fail with the same message.
    EXPECT_EQ(ErrorOf([&] { LoadSavedSentence(settings); }), expected);
    EXPECT_EQ(ErrorOf([&] { FindEntry(lookup, "好"); }), expected);
    EXPECT_EQ(ErrorOf([&] { SaveEntry(maintenance, "好", "女子"); }), expected);
    EXPECT_FALSE(connection.Connected());
    EXPECT_FALSE(std::filesystem::exists("Zelk.dll")) << "the program must never create it";

    // Once the file exists, the same lookup cursor finds the entry with no reset, so the earlier
    // failures left nothing behind.
    MakeDatabase({{"好", "女子"}});
    EXPECT_EQ(FindEntry(lookup, "好"), "女子");
    EXPECT_TRUE(connection.Connected());
}

TEST_F(ConnectionErrorsTest, WrongPasswordSaysSo) {
    // The file is keyed with a password other than the program's.
    test::RunSql("create table chr12 (chr1, chr2); create table sv (oid, val);", "Zelk.dll",
                 "another password");
    EXPECT_EQ(ErrorOf([&] { LoadSavedSentence(settings); }),
              "Not a valid password for the database '" + FullPath() + "'.");
    EXPECT_FALSE(connection.Connected());
}

TEST_F(ConnectionErrorsTest, FaultsCarryTheirCodeTheFileAndTheEnginesCode) {
    // Returns the EEngineError that the settings read raises. If none is raised, it records a
    // failure and returns a placeholder so the checks below still run.
    const auto faultOf = [&]() -> EEngineError {
        try {
            LoadSavedSentence(settings);
        } catch (const EEngineError& error) {
            return error;
        }
        ADD_FAILURE() << "no fault";
        return EEngineError("none");
    };
    const EEngineError missing = faultOf();
    EXPECT_EQ(missing.code(), platform::SystemFaultCode::DatabaseNotFound);
    EXPECT_EQ(missing.file(), "'" + FullPath() + "'");
    // A missing file carries no values besides the quoted path.
    EXPECT_TRUE(missing.values().empty());

    test::RunSql("create table chr12 (chr1, chr2);", "Zelk.dll", "another password");
    const EEngineError locked = faultOf();
    EXPECT_EQ(locked.code(), platform::SystemFaultCode::WrongPassword);
    // Masking to the low byte turns SQLite's extended result code into its primary code.
    EXPECT_EQ(locked.engineCode() & 0xff, SQLITE_NOTADB);
    EXPECT_EQ(locked.file(), "'" + FullPath() + "'");
}

TEST_F(ConnectionErrorsTest, UnencryptedDatabaseIsAWrongPassword) {
    // An empty password leaves the file unencrypted, and that case gets its own wording.
    test::RunSql("create table chr12 (chr1, chr2); create table sv (oid, val);", "Zelk.dll", "");
    EXPECT_EQ(ErrorOf([&] { LoadSavedSentence(settings); }),
              "Not a valid password: the database '" + FullPath() +
                  "' is not protected with the program's password.");
}

TEST_F(ConnectionErrorsTest, FileThatIsNoDatabaseSaysSo) {
    std::ofstream("Zelk.dll") << "MZ this is a real library, not a database\n";
    const std::string expected = "Unrecognized database format '" + FullPath() + "'.";
    EXPECT_EQ(ErrorOf([&] { LoadSavedSentence(settings); }), expected);

    // SQLite on its own opens a zero-length file as an empty database; here it must be refused
    // with the same message and left at zero bytes.
    std::ofstream("Zelk.dll", std::ios::trunc).close();  // an empty file is no database either
    EXPECT_EQ(ErrorOf([&] { LoadSavedSentence(settings); }), expected);
    EXPECT_EQ(std::filesystem::file_size("Zelk.dll"), 0u) << "nothing may be written into it";
}

TEST_F(ConnectionErrorsTest, FolderInPlaceOfTheFile) {
    // A folder stands where the file should be.
    std::filesystem::create_directory("Zelk.dll");
    EXPECT_EQ(ErrorOf([&] { LoadSavedSentence(settings); }),
              "'" + FullPath() + "' is a folder, not a database file.");
}

TEST_F(ConnectionErrorsTest, MissingTableOrKeyColumnGivesTheEngineText) {
    MakeDatabase({});
    RunSql("drop table chr12");
    // When a table is missing, the engine's own text passes through unchanged.
    EXPECT_EQ(ErrorOf([&] { FindEntry(lookup, "好"); }), "no such table: chr12");
    EXPECT_FALSE(lookup.Active());  // a failed open leaves the cursor closed

    // chr12 exists again, but its key column is named key, so preparing the lookup fails on chr1.
    RunSql("create table chr12 (key text, chr2 text)");
    EXPECT_EQ(ErrorOf([&] { FindEntry(lookup, "好"); }), "no such column: chr1");
    RunSql("drop table sv");
    // The settings cursor fails the same way when sv is missing.
    EXPECT_EQ(ErrorOf([&] { LoadSavedSentence(settings); }), "no such table: sv");
}

TEST_F(ConnectionErrorsTest, MissingReadOrWrittenColumnIsFieldNotFound) {
    MakeDatabase({});
    // chr1 exists, so the lookup prepares and matches; only reading chr2 from the found row fails.
    RunSql(
        "drop table chr12; create table chr12 (chr1 text, other text);"
        "insert into chr12 values ('好', 'x');");
    // The cursor names ADOQuery1, ADOQuery2 and ADOQueryInit tell the lookup, maintenance and
    // settings cursors apart.
    EXPECT_EQ(ErrorOf([&] { FindEntry(lookup, "好"); }), "ADOQuery1: Field 'chr2' not found");
    EXPECT_EQ(FindEntry(lookup, "坏"), std::nullopt);  // nothing is read without a row
    // Saving a new key fails on chr2 before any row is added, so the count stays at 1.
    EXPECT_EQ(ErrorOf([&] { SaveEntry(maintenance, "坏", "土不"); }),
              "ADOQuery2: Field 'chr2' not found");
    EXPECT_EQ(QueryColumn("select count(*) from chr12"), std::vector<std::string>{"1"});

    // sv now has a column named value instead of val, which fails both the read and the write of
    // the saved sentence.
    RunSql("drop table sv; create table sv (oid integer, value text)");
    EXPECT_EQ(ErrorOf([&] { LoadSavedSentence(settings); }), "ADOQueryInit: Field 'val' not found");
    EXPECT_EQ(ErrorOf([&] { StoreSavedSentence(settings, "x"); }),
              "ADOQueryInit: Field 'val' not found");
}

TEST_F(ConnectionErrorsTest, ResultThatCannotBeChangedIsReadOnly) {
    MakeDatabase({});
    // sv becomes a view over an empty sv_data table.
    RunSql(
        "drop table sv; create table sv_data (oid integer default 1, val text);"
        "create view sv as select * from sv_data;");
    // An empty result reads as empty text.
    EXPECT_EQ(LoadSavedSentence(settings), "");
    // Writing through the view is refused because its result cannot be changed.
    EXPECT_EQ(ErrorOf([&] { StoreSavedSentence(settings, "x"); }),
              "ADOQueryInit: Cannot modify a read-only dataset");
}

TEST_F(ConnectionErrorsTest, ReadOnlyDatabaseRefusesEveryChangeAndKeepsItsData) {
    MakeDatabase({{"好", "女子"}});
    FindEntry(lookup, "好");
    // query_only makes this connection refuse writes while reads still work.
    ASSERT_EQ(sqlite3_exec(connection.Handle(), "pragma query_only = 1", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string expected = "Cannot update. Database or object is read-only.";
    EXPECT_EQ(ErrorOf([&] { SaveEntry(maintenance, "好", "子女"); }), expected);
    EXPECT_EQ(maintenance.GetState(), TADOQuery::State::Edit);  // the change stays unfinished
    // An insert, a delete and a settings write are all refused with the same text.
    EXPECT_EQ(ErrorOf([&] { SaveEntry(maintenance, "新", "亲斤"); }), expected);
    EXPECT_EQ(ErrorOf([&] { DeleteEntry(maintenance, "好"); }), expected);
    EXPECT_EQ(ErrorOf([&] { StoreSavedSentence(settings, "x"); }), expected);
    // None of the refused changes touched the stored data.
    EXPECT_EQ(FindEntry(lookup, "好"), "女子");
    EXPECT_EQ(LoadSavedSentence(settings), std::string(kInitialSentence));
}

TEST_F(ConnectionErrorsTest, WriteProtectedFileRefusesChanges) {
    MakeDatabase({{"好", "女子"}});
    // Only the owner may read the file, and no one may write it.
    std::filesystem::permissions("Zelk.dll", std::filesystem::perms::owner_read);
    // If the file can still be opened for appending, this user ignores permission bits and the
    // check would prove nothing.
    if (std::ofstream("Zelk.dll", std::ios::binary | std::ios::app))
        GTEST_SKIP() << "file permissions do not bind this user (root)";
    // Reads still work on a file that cannot be written.
    EXPECT_EQ(FindEntry(lookup, "好"), "女子");
    EXPECT_EQ(ErrorOf([&] { SaveEntry(maintenance, "好", "子女"); }),
              "Cannot update. Database or object is read-only.");
}

TEST_F(ConnectionErrorsTest, FileLockedAtOpenNamesItsPathOnce) {
    MakeDatabase({});
    // The lock is held until the end of the test, across the settings read.
    test::ScopedDatabaseLock lock;
    EXPECT_EQ(ErrorOf([&] { LoadSavedSentence(settings); }),
              "The database file '" + FullPath() + "' is in use by another process.");
}

TEST_F(ConnectionErrorsTest, DamagedPageSaysSoOnEveryPath) {
    // 2000 generated entries plus 好.
    MakeDatabase(DefaultTestEntries(2000));
    {
        // Past the first page, so that the file still opens.
        std::fstream file("Zelk.dll", std::ios::in | std::ios::out | std::ios::binary);
        const auto size = std::filesystem::file_size("Zelk.dll");
        // Writes 50 zero bytes at offset 100 of each 1024-byte stride, from the third stride to
        // the last whole one. For example, a 102400-byte file gets strides 2 to 99.
        for (std::uintmax_t page = 2; page < size / 1024; ++page) {
            file.seekp(static_cast<std::streamoff>(page * 1024 + 100));
            file << std::string(50, '\0');
        }
    }
    const std::string expected = "The database file '" + FullPath() +
                                 "' is damaged (database disk image is malformed); restore it "
                                 "from a backup.";
    // A plain lookup reports the damage.
    EXPECT_EQ(ErrorOf([&] { FindEntry(lookup, "好"); }), expected);
    EXPECT_EQ(ErrorOf([&] {
                  ReadTransaction split(connection);  // as a split reads
                  // Inside a read transaction that has already begun, the damage is reported with
                  // the same text.
                  split.Begin();
                  FindEntry(lookup, "好");
              }),
              expected);
}

TEST_F(ConnectionErrorsTest, RowDeletedBehindTheCursorIsReported) {
    MakeDatabase({{"好", "女子"}});
    // Leaves maintenance positioned on 好, whose row is then deleted outside the cursor.
    FindEntry(maintenance, "好");
    maintenance.Edit();
    RunSql("delete from chr12");
    maintenance.SetFieldAsString("chr2", "x");
    // Post cannot find the row it is editing, and says so.
    EXPECT_NE(ErrorOf([&] { maintenance.Post(); }).find("Row cannot be located"),
              std::string::npos);
}

}  // namespace
}  // namespace zelk::db
