#include "platform/SystemErrors.h"

#include <io.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/windows/WindowsErrors.h"

namespace zelk::platform {

std::string SystemErrorText(int code) {
    if (code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION) {
        return std::string(kHeldWithoutSharing);
    }
    return WindowsError(static_cast<DWORD>(code)).message();
}

std::string FailedWriteText(std::FILE* stream) {
    const DWORD code = GetLastError();
    // A write to a pipe fails when its reader has closed it (ERROR_NO_DATA;
    // wine gives other codes for the same).
    const bool pipe =
        stream &&
        GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)))) == FILE_TYPE_PIPE;
    if (code == ERROR_NO_DATA || code == ERROR_BROKEN_PIPE || pipe) return std::strerror(EPIPE);
    return code != 0 ? WindowsError(code).message() : std::strerror(errno);
}

}  // namespace zelk::platform
