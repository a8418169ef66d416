// A file keyed with the key derived by the program opens as one keyed by
// its password does, and each reads what the other wrote; a wrong password
// is still refused.
#include <gtest/gtest.h>

#include <string>

#include "TestDatabase.h"
#include "database/DatabaseKey.h"
#include "platform/Paths.h"

namespace zelk::db {
namespace {

// The result of sql on the file keyed by KeyDatabaseFile with password.
int RunKeyedByFile(const std::string& sql, const std::string& password) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2("Zelk.dll", &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = KeyDatabaseFile(db, password);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

// The raw key KeyDatabaseFile would hand over for the file at path.
std::string RawKeyFor(const char* path) {
    sqlite3* db = nullptr;
    std::string raw;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        raw = RawKeyOf(db, "Wx#7305");
    }
    sqlite3_close(db);
    return raw;
}

TEST(DatabaseKeyTest, TheDerivedKeyIsThePasswordsKey) {
    test::ScopedWorkDir dir;
    EXPECT_EQ(RawKeyFor("New.dll"), "") << "a new file holds no salt yet";
    test::MakeDatabase({{"好", "女子"}});
    const std::string raw = RawKeyFor("Zelk.dll");
    EXPECT_EQ(raw.size(), 67u) << raw;
    EXPECT_EQ(raw.substr(0, 2), "x'");
    EXPECT_EQ(RunKeyedByFile("insert into chr12 (chr1, chr2) values ('请', '讠青')", "Wx#7305"),
              SQLITE_OK);
    EXPECT_EQ(test::QueryColumn("select chr2 from chr12 order by chr1"),
              (std::vector<std::string>{"女子", "讠青"}));
    test::RunSql("insert into chr12 (chr1, chr2) values ('明', '日月')");
    EXPECT_EQ(RunKeyedByFile("select count(*) from chr12", "Wx#7305"), SQLITE_OK);
    EXPECT_EQ(RunKeyedByFile("select count(*) from chr12", "wrong"), SQLITE_NOTADB);
}

}  // namespace
}  // namespace zelk::db
