// run-sql [--sqlcipher-defaults] [--hold] FILE SQL: runs SQL on an
// encrypted database directly (with --sqlcipher-defaults keyed with the
// settings of the SQLCipher it is built with, as other programs write), for
// the shell tests' hostile files (triggers, views, schemas of their own),
// and prints the rows it gives, a line each, columns between
// tabs. With --hold it says "holding" and keeps the connection, and any
// transaction the SQL left open, until its standard input ends: a reader or
// writer in mid-work for as long as a test needs it.

#include <iostream>
#include <string>

#include "database/Sqlite.h"

int main(int argc, char** argv) {
    bool hold = false;
    int first = 1;
    bool ownDefaults = false;
    if (argc >= 4 && std::string(argv[first]) == "--sqlcipher-defaults") {
        ownDefaults = true;
        ++first;
    }
    if (argc - first == 3 && std::string(argv[first]) == "--hold") {
        hold = true;
        ++first;
    }
    if (argc != first + 2) {
        std::cerr << "usage: run-sql [--sqlcipher-defaults] [--hold] FILE SQL\n";
        return 2;
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (ownDefaults ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(argv[first], &db, flags, nullptr) != SQLITE_OK) {
        std::cerr << "run-sql: cannot open " << argv[first] << "\n";
        return 1;
    }
    if (ownDefaults) {
        sqlite3_key(db, "Wx#7305", 7);  // the settings of the SQLCipher it is built with
    } else {
        zelk::db::KeyDatabase(db, "Wx#7305", 7);
    }
    char* error = nullptr;
    const auto printRow = [](void*, int count, char** values, char**) {
        for (int i = 0; i < count; ++i)
            std::cout << (i ? "\t" : "") << (values[i] ? values[i] : "");
        std::cout << "\n";
        return 0;
    };
    const int rc = sqlite3_exec(db, argv[first + 1], printRow, nullptr, &error);
    if (rc != SQLITE_OK) std::cerr << "run-sql: " << (error ? error : "failed") << "\n";
    sqlite3_free(error);
    if (rc == SQLITE_OK && hold) {
        std::cout << "holding" << std::endl;
        while (std::cin.get() != std::char_traits<char>::eof()) {
        }
    }
    sqlite3_close_v2(db);
    return rc == SQLITE_OK ? 0 : 1;
}
