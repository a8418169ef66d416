/*
 * Reports this process's id and whether another process has ended, through POSIX calls.
 */
#include "platform/Processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace zelk::platform {

ProcessId CurrentProcessId() {
    return static_cast<ProcessId>(::getpid());
}

bool ProcessHasEnded(ProcessId process) {
    const auto pid = static_cast<pid_t>(process);
    // Signal 0 only probes for the process; a process that exists but refuses the signal still
    // counts as running, and an id of zero or below never counts as ended.
    return pid > 0 && ::kill(pid, 0) == -1 && errno == ESRCH;
}

std::vector<int> ArgumentsWithLoneSurrogates() {
    return {};
}

}  // namespace zelk::platform
