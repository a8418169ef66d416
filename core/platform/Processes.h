#pragma once

#include <cstdint>
#include <vector>

namespace zelk::platform {

using ProcessId = std::uint32_t;

ProcessId CurrentProcessId();

// True only when the system says that no process has this id any more; a
// process that may not be asked about counts as running.
bool ProcessHasEnded(ProcessId process);

// The program's arguments (counted from 1) that the system gave as text no
// UTF-8 can carry (on Windows, a lone surrogate), which the program reads
// with U+FFFD in its place. None on Linux, whose arguments are bytes.
std::vector<int> ArgumentsWithLoneSurrogates();

}  // namespace zelk::platform
