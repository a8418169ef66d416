/*
 * Answers process questions on Windows: the current id, whether a given process has ended, and
 * which command-line arguments hold unpaired UTF-16 surrogates.
 */
#include "platform/Processes.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

namespace zelk::platform {

ProcessId CurrentProcessId() {
    return static_cast<ProcessId>(GetCurrentProcessId());
}

bool ProcessHasEnded(ProcessId process) {
    if (process == 0) return false;
    const HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process));
    // OpenProcess refuses an id with no process as ERROR_INVALID_PARAMETER; any other refusal,
    // such as denied access, counts as still running.
    if (!handle) return GetLastError() == ERROR_INVALID_PARAMETER;  // no such process
    // A zero timeout only polls: the process handle is signaled once the process has exited.
    const bool ended = WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    CloseHandle(handle);
    return ended;
}

std::vector<int> ArgumentsWithLoneSurrogates() {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<int> found;
    if (!arguments) return found;
    const auto high = [](wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; };
    const auto low = [](wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
    // Index 0 is the program itself, so checking starts at 1; each argument is reported once, at
    // its first lone surrogate.
    for (int i = 1; i < count; ++i) {
        for (const wchar_t* c = arguments[i]; *c; ++c) {
            // At worst c[1] is the terminating zero, which is no low surrogate, so the look-ahead
            // stays inside the string.
            if (high(*c) && low(c[1])) {
                ++c;  // a pair: one character
            } else if (high(*c) || low(*c)) {
                found.push_back(i);
                break;
            }
        }
    }
    LocalFree(arguments);
    return found;
}

}  // namespace zelk::platform
