#pragma once

#include <string>
#include <string_view>

#include "database/Sqlite.h"

namespace zelk::db {

// Gives db, open on a file that already holds a database, its password as
// KeyDatabase does, with the key derived here from the password and the
// salt the file begins with (platform::DerivePbkdf2HmacSha1, SQLCipher 3's
// 64,000 rounds) and handed to SQLCipher raw: the same key, in a third of
// the time SQLCipher takes on Debian. A file that holds no salt yet, or a
// system that cannot derive it, gets the password itself.
int KeyDatabaseFile(sqlite3* db, std::string_view password);
// The key it hands over, in SQLCipher's raw form (x'…' in hexadecimal);
// empty when it hands over the password.
std::string RawKeyOf(sqlite3* db, std::string_view password);

}  // namespace zelk::db
