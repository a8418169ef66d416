#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestFolder.h"
#include "base/DictionaryEntry.h"

struct sqlite3;

namespace zelk::test {

// The text of the error that fn raises, or "<no error>".
template <typename Fn>
std::string ErrorOf(Fn fn) {
    try {
        fn();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "<no error>";
}

// Makes Zelk.dll (or path) with the program's schema and these entries.
void MakeDatabase(const std::vector<base::DictionaryEntry>& entries,
                  const std::filesystem::path& path = "Zelk.dll");

// Runs SQL on an encrypted database directly, bypassing the data layer, to set
// up cases the program itself never makes (odd schemas, null values).
void RunSql(const std::string& sql, const std::filesystem::path& path = "Zelk.dll",
            const std::string& password = "Wx#7305");

// The values of one text column of a query, "<null>" for null.
std::vector<std::string> QueryColumn(const std::string& sql,
                                     const std::filesystem::path& path = "Zelk.dll");

// Holds a lock on a database while it lives, as another program in the
// middle of a long write would: an exclusive one keeps readers out too, a
// write lock only other writers.
class ScopedDatabaseLock {
  public:
    enum class Kind { Exclusive, Write };
    explicit ScopedDatabaseLock(const std::filesystem::path& path = "Zelk.dll",
                                Kind kind = Kind::Exclusive);
    ~ScopedDatabaseLock();
    ScopedDatabaseLock(const ScopedDatabaseLock&) = delete;
    ScopedDatabaseLock& operator=(const ScopedDatabaseLock&) = delete;
    void Release();

  private:
    sqlite3* db_ = nullptr;
};

}  // namespace zelk::test
