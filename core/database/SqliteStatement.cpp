/*
 * Wraps SQLite prepared statements and turns each failing result code into an EEngineError whose
 * fault code says what went wrong. The prepare constructor, the binds, Step and ExecuteSql all
 * send failures through ThrowEngineError. It maps the code's primary part to a fault, names the
 * quoted database file where that helps, and otherwise falls back to the engine's own text. Step
 * and ExecuteSql hold a TimedStep for the call, and an interrupt is reported with StepTimeLimit in
 * seconds. A statement must be Reset before it runs again with new bindings.
 */
#include "database/SqliteStatement.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>

#include "database/DatabaseErrors.h"
#include "database/StepTimeLimit.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SystemErrors.h"
#include "platform/SystemFault.h"

namespace zelk::db {

using platform::SystemFault;
using platform::SystemFaultCode;

namespace {

std::filesystem::path FolderOf(const std::string& file) {
    // An empty name gives an empty folder, so ThrowEngineError skips the journal-folder check.
    return file.empty() ? std::filesystem::path() : platform::PathFromUtf8(file).parent_path();
}

std::string SecondsText(std::chrono::milliseconds time) {
    char text[32];
    // %g drops trailing zeros: 2500 ms prints as "2.5" and 30000 ms as "30".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(time.count()) / 1000.0);
    return text;
}

// The database's file as messages name it: between single quotes.
std::string QuotedName(sqlite3* db) {
    return "'" + DatabaseFileName(db) + "'";
}

}  // namespace

std::string DatabaseFileName(sqlite3* db) {
    // A null db, or a connection without a main file name, gives an empty string.
    const char* name = db ? sqlite3_db_filename(db, "main") : nullptr;
    return name ? name : "";
}

bool FileHasMoved(sqlite3* db) {
    int moved = 0;
    // The result is true only when the file control succeeds and sets the flag. A connection that
    // cannot answer the question counts as not moved.
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved;
}

std::string QuoteIdentifier(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        // Each double quote is doubled, so a"b becomes "a""b", and any name, even a keyword, is
        // read literally.
        if (c == '"') quoted += '"';
    }
    quoted += '"';
    return quoted;
}

std::int64_t CountRows(sqlite3* db, std::string_view table) {
    SqliteStatement count(db, "select count(*) from " + QuoteIdentifier(table));
    count.Step();
    return count.ColumnInt64(0);
}

void ThrowEngineError(sqlite3* db, int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT (517) & 0xff is
    // 5, SQLITE_BUSY.
    const int primary = rc & 0xff;
    switch (primary) {
        case SQLITE_READONLY:
            // The full code is compared here, so only the moved-file variant names the file; other
            // read-only variants report no file.
            if (rc == SQLITE_READONLY_DBMOVED) {
                throw EEngineError(SystemFaultCode::DatabaseMoved, QuotedName(db), {}, rc);
            }
            throw EEngineError(SystemFaultCode::DatabaseReadOnly, {}, {}, rc);
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            throw EEngineError(SystemFaultCode::DatabaseInUse, QuotedName(db), {}, rc);
        case SQLITE_FULL:
            throw EEngineError(SystemFaultCode::DiskFull, {}, {}, rc);
        case SQLITE_NOTADB:
            throw EEngineError(SystemFaultCode::NotADatabase, {}, {}, rc);
        // SQLCipher reports a page it cannot decrypt or authenticate as out of
        // memory once the connection has met it, and real want of memory
        // fails elsewhere first: on these encrypted files it is damage.
        case SQLITE_NOMEM:
        case SQLITE_CORRUPT:
            throw EEngineError(SystemFaultCode::DatabaseDamaged, QuotedName(db), {}, rc);
        case SQLITE_INTERRUPT:
            throw EEngineError(SystemFaultCode::DatabaseNoAnswer, QuotedName(db),
                               {SecondsText(StepTimeLimit())}, rc);
        case SQLITE_IOERR: {
            // A value of 0 means the connection recorded no system error, so the message gives no
            // reason.
            const int error = db ? sqlite3_system_errno(db) : 0;
            if (error == 0)
                throw EEngineError(SystemFaultCode::DatabaseIoError, QuotedName(db), {}, rc);
            throw EEngineError(SystemFaultCode::DatabaseIoErrorBecause, QuotedName(db),
                               {platform::SystemErrorText(error)}, rc);
        }
        case SQLITE_CANTOPEN:
            // Reading needs only the file; writing also needs a journal file
            // beside it, in the same folder.
            if (const std::filesystem::path folder = FolderOf(DatabaseFileName(db));
                !folder.empty() && !platform::CanCreateFilesIn(folder)) {
                throw EEngineError(SystemFaultCode::JournalNotCreated, platform::QuotedPath(folder),
                                   {}, rc);
            }
            // When the folder is unknown or writable, the engine's own text is used below.
            break;
        default:
            break;
    }
    // Without a handle only the generic text for the code is available.
    const char* text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw EEngineError(text ? text : sqlite3_errstr(rc), rc);
}

void ExecuteSql(sqlite3* db, const char* sql) {
    TimedStep timed;
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    // sqlite3_exec's message is freed unused; ThrowEngineError reads the text from the connection
    // instead.
    sqlite3_free(error);
    if (rc != SQLITE_OK) ThrowEngineError(db, rc);
}

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
    const int rc =
        sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        // The constructor throws, so the destructor never runs. Whatever prepare left behind is
        // finalized here, and finalizing null does nothing.
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        ThrowEngineError(db, rc);
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : stmt_(std::exchange(other.stmt_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    // Without this guard, a self-move would finalize the statement it is about to keep.
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

void SqliteStatement::BindText(int index, std::string_view text) {
    // An empty view may have no storage: bind "" so that the value is '' and not NULL.
    const char* data = text.data() ? text.data() : "";
    const int rc =
        sqlite3_bind_text(stmt_, index, data, static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) ThrowEngineError(sqlite3_db_handle(stmt_), rc);
}

void SqliteStatement::BindBlob(int index, std::string_view bytes) {
    // As with text, an empty view binds an empty blob and not NULL.
    const char* data = bytes.data() ? bytes.data() : "";
    const int rc =
        sqlite3_bind_blob(stmt_, index, data, static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) ThrowEngineError(sqlite3_db_handle(stmt_), rc);
}

void SqliteStatement::BindNull(int index) {
    const int rc = sqlite3_bind_null(stmt_, index);
    if (rc != SQLITE_OK) ThrowEngineError(sqlite3_db_handle(stmt_), rc);
}

void SqliteStatement::BindInt64(int index, std::int64_t value) {
    const int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) ThrowEngineError(sqlite3_db_handle(stmt_), rc);
}

bool SqliteStatement::Step() {
    TimedStep timed;
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // With sqlite3_prepare_v2 the step's result code is the specific error.
    ThrowEngineError(sqlite3_db_handle(stmt_), rc);
}

void SqliteStatement::Reset() noexcept {
    // Default-constructed and moved-from statements hold null, and Reset then does nothing. This
    // lets StatementResetter call it on any statement.
    if (!stmt_) return;
    // The reset's result is ignored: it repeats the last step's error, which Step has already
    // thrown.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int SqliteStatement::ColumnCount() const {
    return sqlite3_column_count(stmt_);
}

std::string_view SqliteStatement::ColumnName(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return name ? name : "";
}

bool SqliteStatement::ColumnIsNull(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

bool SqliteStatement::ColumnIsBlob(int column) const {
    return sqlite3_column_type(stmt_, column) == SQLITE_BLOB;
}

std::string SqliteStatement::ColumnText(int column) const {
    // The text is fetched before its byte count so that the count matches the converted text. NULL
    // yields "", which is indistinguishable from an empty value.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

std::optional<std::string> SqliteStatement::ColumnOptionalText(int column) const {
    // The type is checked before reading, since ColumnText turns NULL into "".
    if (ColumnIsNull(column)) return std::nullopt;
    return ColumnText(column);
}

std::int64_t SqliteStatement::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

}  // namespace zelk::db
