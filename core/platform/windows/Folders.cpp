/*
 * Finds where per-user data lives, the folder of the running program, and installed data files on
 * Windows, throwing SystemFault when a location cannot be found.
 */
#include "platform/Folders.h"

#include <windows.h>

#include <cstdlib>
#include <vector>

#include "platform/SystemErrors.h"
#include "platform/SystemFault.h"

namespace zelk::platform {

std::filesystem::path UserDataDirectory() {
    // Each user's own, kept on this machine: %LOCALAPPDATA%\zelk.
    if (const wchar_t* local = _wgetenv(L"LOCALAPPDATA"); local && *local) {
        return std::filesystem::path(local) / L"zelk";
    }
    if (const wchar_t* profile = _wgetenv(L"USERPROFILE"); profile && *profile) {
        return std::filesystem::path(profile) / L"AppData" / L"Local" / L"zelk";
    }
    throw SystemFault(SystemFaultCode::NoDataFolder, {}, {"LOCALAPPDATA or USERPROFILE"});
}

std::string UserDatabaseText() {
    return "%LOCALAPPDATA%\\zelk\\Zelk.dll";
}

std::filesystem::path ExecutableDirectory() {
    std::vector<wchar_t> name(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
        if (length == 0) {
            throw SystemFault(SystemFaultCode::OwnFolderUnknown, {},
                              {SystemErrorText(static_cast<int>(GetLastError()))});
        }
        // When the path does not fit, GetModuleFileNameW truncates it and returns the buffer size,
        // so a length equal to the size means retry with double the buffer: 260, then 520, then
        // 1040 wide characters.
        if (length < name.size())
            return std::filesystem::path(std::wstring(name.data(), length)).parent_path();
        name.resize(name.size() * 2);
    }
}

// lexically_normal resolves "." and ".." in name by text alone, without touching the disk.
std::filesystem::path InstalledDataPath(const std::filesystem::path& executableDir,
                                        const std::filesystem::path& name) {
    // On Windows the data files lie beside the programs.
    return (executableDir / name).lexically_normal();
}

}  // namespace zelk::platform
