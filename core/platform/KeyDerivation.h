#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zelk::platform {

// PBKDF2 with HMAC-SHA1 (RFC 8018): key filled from password and salt in
// the given number of rounds, by the system's own SHA-1; false when the
// system could not (the caller keys by the password). The program keys a
// database file with it as SQLCipher 3 would (db::KeyDatabaseFile): with
// OpenSSL 3, SQLCipher's own derivation spends more than half its time
// copying and freeing contexts, and every run of a tool waits for it.
bool DerivePbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                          unsigned rounds, std::span<std::uint8_t> key);

}  // namespace zelk::platform
