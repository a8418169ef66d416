/*
 * Reaches the encrypted test database outside the data layer, except MakeDatabase, which goes
 * through the program's own writer. RunSql and QueryColumn each open a raw handle through OpenRaw,
 * do one thing and close it. ScopedDatabaseLock keeps its handle open inside a begun transaction
 * until Release rolls that transaction back.
 */
#include "TestDatabase.h"

#include <stdexcept>

#include "database/DictionaryDatabase.h"
#include "database/Sqlite.h"
#include "platform/Paths.h"

namespace zelk::test {

void MakeDatabase(const std::vector<base::DictionaryEntry>& entries,
                  const std::filesystem::path& path) {
    db::CreateDictionaryDatabase(path, entries, db::kInitialSentence, true);
}

namespace {

// The file is opened with create, so a missing file becomes a new empty database rather than an
// error; a failed open may still leave a handle, hence the close before throwing.
sqlite3* OpenRaw(const std::filesystem::path& path, const std::string& password) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(platform::PathText(path).c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + platform::PathText(path));
    }
    // An empty password leaves the handle unkeyed.
    if (!password.empty()) db::KeyDatabase(db, password.data(), static_cast<int>(password.size()));
    return db;
}

}  // namespace

void RunSql(const std::string& sql, const std::filesystem::path& path,
            const std::string& password) {
    sqlite3* db = OpenRaw(path, password);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("test SQL failed: " + message);
}

std::vector<std::string> QueryColumn(const std::string& sql, const std::filesystem::path& path) {
    sqlite3* db = OpenRaw(path, "Wx#7305");
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> values;
    // A statement that fails to prepare gives an empty vector, not an exception.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            values.emplace_back(text ? text : "<null>");
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return values;
}

ScopedDatabaseLock::ScopedDatabaseLock(const std::filesystem::path& path, Kind kind)
    : db_(OpenRaw(path, "Wx#7305")) {
    const char* begin = kind == Kind::Exclusive ? "begin exclusive" : "begin immediate";
    // The handle is closed here because a constructor that throws never reaches the destructor.
    if (sqlite3_exec(db_, begin, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        throw std::runtime_error("cannot lock " + path.string());
    }
}

ScopedDatabaseLock::~ScopedDatabaseLock() {
    Release();
}

void ScopedDatabaseLock::Release() {
    // The null check makes a second Release, or the destructor after an explicit one, do nothing.
    if (!db_) return;
    sqlite3_exec(db_, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace zelk::test
