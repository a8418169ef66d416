#include "database/DictionaryDatabase.h"

#include <optional>
#include <stdexcept>
#include <unordered_set>

#include "database/ConnectionSettings.h"
#include "database/DatabaseErrors.h"
#include "database/WriteTransaction.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SystemFault.h"
#include "platform/TemporaryFiles.h"

namespace zelk::db {

using platform::SystemFault;
using platform::SystemFaultCode;

using base::DictionaryEntry;
using base::MergePolicy;
using platform::QuotedPath;

namespace {

constexpr const char* kSchema =
    "create table chr12 (chr1 text collate nocase, chr2 text);"
    "create index chr12_chr1 on chr12 (chr1);"
    "create table sv (oid integer default 1, val text);";

void BindCell(SqliteStatement& statement, int index, std::string_view value, base::CellKind kind) {
    if (kind == base::CellKind::Blob) {
        statement.BindBlob(index, value);
    } else {
        statement.BindText(index, value);
    }
}

void BindReplacement(SqliteStatement& statement, int index, const DictionaryEntry& entry) {
    if (entry.replacement) {
        BindCell(statement, index, *entry.replacement, entry.replacementKind);
    } else {
        statement.BindNull(index);
    }
}

base::CellKind KindOf(const SqliteStatement& statement, int column) {
    return statement.ColumnIsBlob(column) ? base::CellKind::Blob : base::CellKind::Text;
}

std::filesystem::path TemporaryPrefix(const std::filesystem::path& path) {
    std::filesystem::path prefix = path;
    return prefix += ".new-";
}

void CreateSchema(const std::filesystem::path& path, std::string_view savedSentence) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(platform::PathText(path).c_str(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto closer = [&] { sqlite3_close_v2(db); };
    try {
        if (rc != SQLITE_OK) {
            throw EEngineError(SystemFaultCode::DatabaseNotCreated, QuotedPath(path), {}, rc);
        }
        const std::string_view password = kDatabasePassword;
        KeyDatabase(db, password.data(), static_cast<int>(password.size()));
        ConfigureConnection(db);
        ExecuteSql(db, kSchema);
        SqliteStatement insert(db, "insert into sv (oid, val) values (1, ?)");
        insert.BindText(1, savedSentence);
        insert.Step();
    } catch (...) {
        closer();
        throw;
    }
    closer();
}

// Puts the finished file in place of the database at path while holding
// the old database's write lock, so that no writer is half-way through a
// change that would land in the replaced file. Where the system replaces no
// open file, the lock is let go just before: the system then refuses the
// replacement while any writer has the file open. A file that is no
// database of the program's is simply replaced, with any journal beside it,
// which would otherwise be played back into the new file.
void ReplaceDatabase(const std::filesystem::path& finished, const std::filesystem::path& path) {
    std::optional<TADOConnection> old(std::in_place,
                                      BuildConnectionString(platform::PathText(path)));
    bool locked = false;
    try {
        ExecuteSql(old->Handle(), "begin immediate");
        locked = true;
    } catch (const EEngineError& error) {
        const int primary = error.engineCode() & 0xff;
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
            throw EEngineError(SystemFaultCode::DatabaseBeingWritten, QuotedPath(path), {},
                               error.engineCode());
        }
    }
    if (!locked) {
        std::error_code ignored;
        std::filesystem::remove(std::filesystem::path(path) += "-journal", ignored);
    }
    if (!platform::OpenFilesCanBeReplaced()) old.reset();
    const std::error_code replaced = platform::ReplaceFile(finished, path);
    if (old && locked) sqlite3_exec(old->Handle(), "rollback", nullptr, nullptr, nullptr);
    if (!replaced) return;
    const bool heldOpen =
        replaced == std::errc::permission_denied && !platform::OpenFilesCanBeReplaced();
    throw SystemFault(
        heldOpen ? SystemFaultCode::DatabaseHeldOpen : SystemFaultCode::DatabaseNotReplaced,
        QuotedPath(path), {replaced.message()});
}

// Puts the finished file at path unless a file appeared there meanwhile.
void PlaceNewDatabase(const std::filesystem::path& finished, const std::filesystem::path& path) {
    const std::error_code error = platform::PlaceIfAbsent(finished, path);
    if (error == std::errc::file_exists) {
        throw SystemFault(SystemFaultCode::AlreadyExists, QuotedPath(path));
    }
    if (error) {
        throw SystemFault(SystemFaultCode::DatabaseNotPlaced, QuotedPath(path), {error.message()});
    }
}

}  // namespace

std::size_t CreateDictionaryDatabase(const std::filesystem::path& path,
                                     const std::vector<DictionaryEntry>& entries,
                                     std::string_view savedSentence, bool overwrite) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw SystemFault(SystemFaultCode::CreateOverFolder, QuotedPath(path));
    }
    if (!overwrite && std::filesystem::exists(path, error)) {
        throw SystemFault(SystemFaultCode::AlreadyExists, QuotedPath(path));
    }
    platform::RemoveDeadTemporaries(TemporaryPrefix(path));
    const std::filesystem::path temporary = platform::TemporaryPath(TemporaryPrefix(path));
    std::size_t rows = 0;
    try {
        try {
            CreateSchema(temporary, savedSentence);
            TADOConnection connection(BuildConnectionString(platform::PathText(temporary)));
            ImportDictionary(connection, entries, MergePolicy::ReplaceKeys);
            rows = static_cast<std::size_t>(CountRows(connection.Handle(), "chr12"));
        } catch (const EEngineError& failure) {
            throw EEngineError(SystemFaultCode::DatabaseNotBuilt, QuotedPath(path),
                               {failure.what()}, failure.engineCode());
        }
        if (std::filesystem::exists(path, error)) {
            if (!overwrite) {
                throw SystemFault(SystemFaultCode::AlreadyExists, QuotedPath(path));
            }
            ReplaceDatabase(temporary, path);
        } else {
            PlaceNewDatabase(temporary, path);
        }
    } catch (...) {
        std::filesystem::remove(temporary, error);
        std::filesystem::remove(std::filesystem::path(temporary) += "-journal", error);
        throw;
    }
    return rows;
}

std::vector<DictionaryEntry> ExportDictionary(TADOConnection& connection, std::size_t* keyless) {
    SqliteStatement& statement =
        connection.Prepare("select chr1, chr2 from chr12 order by _rowid_");
    StatementResetter resetter(statement);
    std::vector<DictionaryEntry> entries;
    std::size_t skipped = 0;
    while (statement.Step()) {
        // The kinds first: reading a blob as text converts it, after which
        // the engine no longer tells its kind.
        const base::CellKind keyKind = KindOf(statement, 0);
        const base::CellKind replacementKind = KindOf(statement, 1);
        std::string key = statement.ColumnText(0);
        if (key.empty()) {
            ++skipped;
            continue;
        }
        entries.emplace_back(std::move(key), statement.ColumnOptionalText(1), keyKind,
                             replacementKind);
    }
    if (keyless) *keyless = skipped;
    return entries;
}

base::ImportSummary ImportDictionary(TADOConnection& connection,
                                     const std::vector<DictionaryEntry>& entries,
                                     MergePolicy policy) {
    connection.OpenCurrentFile();
    sqlite3* db = connection.Handle();
    base::ImportSummary summary;
    WriteTransaction transaction(db);
    if (policy == MergePolicy::ReplaceAll) ExecuteSql(db, "delete from chr12");
    transaction.WatchRows("chr12");
    SqliteStatement insert(db, "insert into chr12 (chr1, chr2) values (?, ?)");
    const auto add = [&](const DictionaryEntry& entry) {
        insert.Reset();
        BindCell(insert, 1, entry.key, entry.keyKind);
        BindReplacement(insert, 2, entry);
        insert.Step();
        ++summary.added;
    };
    // The rows this import has written: a later entry for their key is the
    // import's own to change, whatever the mode. Keys compare as the column
    // compares them, since the engine finds the row.
    std::unordered_set<std::int64_t> written;
    SqliteStatement find(db, "select _rowid_ from chr12 where chr1 = ? limit 1");
    SqliteStatement update(db, "update chr12 set chr1 = ?, chr2 = ? where _rowid_ = ?");
    for (const DictionaryEntry& entry : entries) {
        if (policy == MergePolicy::ReplaceAll) {
            // A restore: every entry is a row of its own, in order, as the
            // table held it when it was exported.
            add(entry);
            continue;
        }
        find.Reset();
        BindCell(find, 1, entry.key, entry.keyKind);
        if (find.Step()) {
            const std::int64_t rowid = find.ColumnInt64(0);
            find.Reset();
            const bool own = written.contains(rowid);
            if (policy == MergePolicy::KeepExisting && !own) {
                ++summary.kept;
                continue;
            }
            update.Reset();
            BindCell(update, 1, entry.key, entry.keyKind);
            BindReplacement(update, 2, entry);
            update.BindInt64(3, rowid);
            update.Step();
            ++(own ? summary.repeated : summary.changed);
            written.insert(rowid);
        } else {
            add(entry);
            written.insert(sqlite3_last_insert_rowid(db));
        }
    }
    find.Reset();
    update.Reset();
    insert.Reset();
    transaction.Commit(static_cast<std::int64_t>(summary.added));
    return summary;
}

}  // namespace zelk::db
