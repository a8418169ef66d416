#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zelk::platform {

// The words for an error number of the system's own calls, as the database
// engine reports them (sqlite3_system_errno): an errno on Linux, a Windows
// error code on Windows.
std::string SystemErrorText(int code);

// Why a file cannot be opened that another program holds (Windows lets a
// program open a file without sharing it).
inline constexpr std::string_view kHeldWithoutSharing =
    "another program has it open without sharing it";

// The words for a write to stream that just failed: errno's, or on Windows
// the system's own error, which the C library does not always turn into
// errno. A reader that closed its pipe is "Broken pipe" on both. stream
// may be null once it is closed.
std::string FailedWriteText(std::FILE* stream);

}  // namespace zelk::platform
