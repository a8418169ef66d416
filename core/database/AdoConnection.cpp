#include "database/AdoConnection.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <system_error>

#include "database/ConnectionSettings.h"
#include "database/DatabaseErrors.h"
#include "database/DatabaseKey.h"
#include "database/StepTimeLimit.h"
#include "platform/Paths.h"
#include "platform/SystemErrors.h"
#include "platform/SystemFault.h"

namespace zelk::db {

using platform::SystemFault;
using platform::SystemFaultCode;

using platform::PathFromUtf8;
using platform::PathText;
using platform::QuotedPath;

namespace {

constexpr int kBusyTimeoutMs = 2000;
constexpr std::size_t kStatementCacheLimit = 64;

bool StartsWithPlainSqliteHeader(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    char header[16] = {};
    file.read(header, sizeof header);
    return file.gcount() == sizeof header &&
           std::string_view(header, 16) == std::string_view("SQLite format 3\0", 16);
}

// Whether the file opens with the program's password under SQLCipher 4's
// default settings, which other programs write: only to word the message
// when the program's own settings have failed. Each try derives a key, so a
// file is tried once a run, and only by a SQLCipher that knows the settings.
bool OpensWithSqlcipher4Defaults(const std::filesystem::path& path) {
    static std::set<std::filesystem::path> tried;
    if (!tried.insert(path).second) return false;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(PathText(path).c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    bool opened = false;
    if (rc == SQLITE_OK) {
        const std::string_view password = kDatabasePassword;
        int major = 0;
        const auto readVersion = [](void* out, int, char** values, char**) {
            if (values[0]) *static_cast<int*>(out) = std::atoi(values[0]);
            return 0;
        };
        opened =
            sqlite3_key(db, password.data(), static_cast<int>(password.size())) == SQLITE_OK &&
            sqlite3_exec(db, "PRAGMA cipher_version", readVersion, &major, nullptr) == SQLITE_OK &&
            major >= 4 &&
            sqlite3_exec(db, "PRAGMA cipher_compatibility = 4", nullptr, nullptr, nullptr) ==
                SQLITE_OK &&
            sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) ==
                SQLITE_OK;
    }
    sqlite3_close_v2(db);
    return opened;
}

}  // namespace

void ConfigureConnection(sqlite3* db) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    // A file may bring triggers of its own, which could change or delete
    // rows behind every write the program makes: the program's schema has
    // none, so none run.
    int enabled = 1;
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, &enabled);
    if (enabled != 0) throw EEngineError("The database engine cannot turn triggers off.");
    LimitStepTime(db);
}

TADOConnection::TADOConnection(std::string connectionString, base::CodePage windowCodePage)
    : connectionString_(std::move(connectionString)), codePage_(windowCodePage) {}

TADOConnection::~TADOConnection() {
    Close();
}

std::filesystem::path TADOConnection::DataSourcePath() const {
    const std::string source = ConnectionAttribute(connectionString_, "Data Source").value_or("");
    std::error_code error;
    const std::filesystem::path given = PathFromUtf8(source);
    std::filesystem::path path = std::filesystem::absolute(given, error);
    return error ? given : path.lexically_normal();
}

void TADOConnection::ThrowOpenError(int rc) {
    const std::filesystem::path path = DataSourcePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        throw EEngineError(SystemFaultCode::DatabaseNotFound, QuotedPath(path), {}, rc);
    }
    if (std::filesystem::is_directory(path, error)) {
        throw EEngineError(SystemFaultCode::DatabaseIsFolder, QuotedPath(path), {}, rc);
    }
    if ((rc & 0xff) == SQLITE_NOTADB) {
        // An encrypted database is made of whole pages; anything else is no
        // database at all.
        const auto size = std::filesystem::file_size(path, error);
        if (!error && size >= 512 && size % 512 == 0) {
            if (StartsWithPlainSqliteHeader(path)) {
                throw EEngineError(SystemFaultCode::DatabaseUnprotected, QuotedPath(path), {}, rc);
            }
            if (OpensWithSqlcipher4Defaults(path)) {
                throw EEngineError(SystemFaultCode::DatabaseOfSqlcipher4, QuotedPath(path), {}, rc);
            }
            throw EEngineError(SystemFaultCode::WrongPassword, QuotedPath(path), {}, rc);
        }
        throw EEngineError(SystemFaultCode::UnrecognizedFormat, QuotedPath(path), {}, rc);
    }
    if ((rc & 0xff) == SQLITE_CANTOPEN || (rc & 0xff) == SQLITE_PERM) {
        // The system's reason, where the engine kept it: another program
        // that holds the file without sharing it, a missing permission.
        const int system = db_ ? sqlite3_system_errno(db_) : 0;
        if (system == 0)
            throw EEngineError(SystemFaultCode::DatabaseNotOpened, QuotedPath(path), {}, rc);
        throw EEngineError(SystemFaultCode::DatabaseNotOpenedBecause, QuotedPath(path),
                           {platform::SystemErrorText(system)}, rc);
    }
    try {
        ThrowEngineError(db_, rc);
    } catch (const EEngineError& engineError) {
        const std::string message = engineError.what();
        if (message.find(PathText(path)) != std::string::npos) throw;
        throw EEngineError(SystemFaultCode::DatabaseEngineAt, PathText(path), {message}, rc);
    }
}

void TADOConnection::Open() {
    if (db_) return;
    const std::string source = ConnectionAttribute(connectionString_, "Data Source").value_or("");
    const std::string password =
        ConnectionAttribute(connectionString_, "Jet OLEDB:Database Password").value_or("");
    if (source.empty()) throw EEngineError(SystemFaultCode::NoDatabaseNamed, {}, {}, 0);

    std::error_code error;
    const std::filesystem::path path = DataSourcePath();
    const std::filesystem::file_type type = std::filesystem::status(path, error).type();
    if (error == std::errc::too_many_symbolic_link_levels) {
        throw EEngineError(SystemFaultCode::DatabaseUnreachable, QuotedPath(path),
                           {error.message()}, SQLITE_CANTOPEN);
    }
    // What is no file would be read as an empty database (a device) or wait
    // for ever for a writer (a FIFO).
    using std::filesystem::file_type;
    if (type == file_type::fifo || type == file_type::socket || type == file_type::block ||
        type == file_type::character) {
        const SystemFaultCode fault = type == file_type::fifo ? SystemFaultCode::DatabaseIsFifo
                                      : type == file_type::socket
                                          ? SystemFaultCode::DatabaseIsSocket
                                          : SystemFaultCode::DatabaseIsDevice;
        throw EEngineError(fault, QuotedPath(path), {}, SQLITE_CANTOPEN);
    }
    if (type == file_type::regular && std::filesystem::file_size(path, error) == 0 && !error) {
        // The engine would take an empty file for a new database.
        throw EEngineError(SystemFaultCode::UnrecognizedFormat, QuotedPath(path), {},
                           SQLITE_NOTADB);
    }

    // One thread uses a connection at a time: the per-call mutex buys nothing.
    const int rc =
        sqlite3_open_v2(source.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        if (rc != SQLITE_OK) ThrowOpenError(rc);
        if (!password.empty()) {
            const int keyRc = KeyDatabaseFile(db_, password);
            if (keyRc != SQLITE_OK) ThrowOpenError(keyRc);
        }
        ConfigureConnection(db_);
        // The key is only checked when the file is first read: read now, so
        // that a wrong password or a foreign file fails the open itself.
        char* message = nullptr;
        int probeRc;
        {
            TimedStep timed;
            probeRc =
                sqlite3_exec(db_, "select count(*) from sqlite_master", nullptr, nullptr, &message);
        }
        sqlite3_free(message);
        if (probeRc != SQLITE_OK) ThrowOpenError(probeRc);
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
}

void TADOConnection::OpenCurrentFile() {
    if (db_ && sqlite3_get_autocommit(db_) && FileHasMoved(db_)) Close();
    Open();
}

void TADOConnection::Close() noexcept {
    statements_.clear();
    ++statementGeneration_;
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

sqlite3* TADOConnection::Handle() {
    Open();
    return db_;
}

SqliteStatement& TADOConnection::Prepare(const std::string& sql) {
    sqlite3* db = Handle();
    if (auto it = statements_.find(sql); it != statements_.end()) return it->second;
    SqliteStatement statement(db, sql);
    if (statements_.size() >= kStatementCacheLimit) {
        statements_.clear();
        ++statementGeneration_;
    }
    return statements_.emplace(sql, std::move(statement)).first->second;
}

}  // namespace zelk::db
