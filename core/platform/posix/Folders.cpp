/*
 * Finds the folders the Linux build uses: the user's data folder from XDG_DATA_HOME or the home
 * folder, the running executable's folder from /proc/self/exe, and a shipped data file placed
 * relative to that folder.
 */
#include "platform/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/SystemFault.h"

namespace zelk::platform {

namespace {

// Uses HOME when it is set and not empty, else the password entry of the real user id. With
// neither, a NoDataFolder fault names both variables that could supply a folder.
std::filesystem::path HomeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir && *entry->pw_dir) {
        return entry->pw_dir;
    }
    throw SystemFault(SystemFaultCode::NoDataFolder, {}, {"HOME or XDG_DATA_HOME"});
}

}  // namespace

std::filesystem::path UserDataDirectory() {
    // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') {
        return std::filesystem::path(data) / "zelk";
    }
    return HomeDirectory() / ".local" / "share" / "zelk";
}

std::filesystem::path InstalledDataPath(const std::filesystem::path& executableDir,
                                        const std::filesystem::path& name) {
    // lexically_normal removes the "..", so /opt/zelk/bin gives /opt/zelk/share/zelk/name; the
    // file system is not consulted.
    return (executableDir / ".." / "share" / "zelk" / name).lexically_normal();
}

std::string UserDatabaseText() {
    return "~/.local/share/zelk/Zelk.dll";
}

std::filesystem::path ExecutableDirectory() {
    std::error_code error;
    // Linux's link to the running executable; a failure becomes OwnFolderUnknown with the system's
    // reason.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw SystemFault(SystemFaultCode::OwnFolderUnknown, {}, {error.message()});
    return self.parent_path();
}

}  // namespace zelk::platform
