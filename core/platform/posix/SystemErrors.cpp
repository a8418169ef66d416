/*
 * Turns error codes into the C library's message text; a failed write reports the current errno.
 */
#include "platform/SystemErrors.h"

#include <cerrno>
#include <cstring>

namespace zelk::platform {

std::string SystemErrorText(int code) {
    return std::strerror(code);
}

std::string FailedWriteText(std::FILE*) {
    return std::strerror(errno);
}

}  // namespace zelk::platform
