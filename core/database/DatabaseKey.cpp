#include "database/DatabaseKey.h"

#include <array>
#include <cstdint>
#include <string>

#include "platform/KeyDerivation.h"

namespace zelk::db {
namespace {

constexpr unsigned kSqlcipher3Rounds = 64000;
constexpr std::size_t kSaltSize = 16;  // the file's first bytes
constexpr std::size_t kKeySize = 32;   // AES-256

// The salt as SQLite's own handle on the file reads it: the very file that
// the key will open.
bool ReadSalt(sqlite3* db, std::array<std::uint8_t, kSaltSize>& salt) {
    sqlite3_file* file = nullptr;
    return sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK &&
           file && file->pMethods &&
           file->pMethods->xRead(file, salt.data(), static_cast<int>(salt.size()), 0) == SQLITE_OK;
}

// Overwritten in a way the compiler cannot leave out.
void Wipe(void* secret, std::size_t size) {
    volatile auto* bytes = static_cast<volatile unsigned char*>(secret);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = 0;
}

}  // namespace

std::string RawKeyOf(sqlite3* db, std::string_view password) {
    std::array<std::uint8_t, kSaltSize> salt;
    std::array<std::uint8_t, kKeySize> key;
    if (!ReadSalt(db, salt) ||
        !platform::DerivePbkdf2HmacSha1(password, salt, kSqlcipher3Rounds, key)) {
        return {};
    }
    std::string raw = "x'";
    for (const std::uint8_t byte : key) {
        raw += "0123456789ABCDEF"[byte >> 4];
        raw += "0123456789ABCDEF"[byte & 0xF];
    }
    raw += '\'';
    Wipe(key.data(), key.size());
    return raw;
}

int KeyDatabaseFile(sqlite3* db, std::string_view password) {
    std::string raw = RawKeyOf(db, password);
    if (raw.empty()) return KeyDatabase(db, password.data(), static_cast<int>(password.size()));
    int rc = sqlite3_key(db, raw.data(), static_cast<int>(raw.size()));
    Wipe(raw.data(), raw.size());
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, "PRAGMA cipher_compatibility = 3", nullptr, nullptr, nullptr);
    }
    return rc;
}

}  // namespace zelk::db
