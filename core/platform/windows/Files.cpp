/*
 * Wraps Win32 file calls. A NewFile is created exclusively and written; Finish flushes and closes
 * it so it stays, while destroying it unfinished closes and deletes it. ReplaceFile and
 * PlaceIfAbsent then move such a file to its final path. The other functions compare two paths by
 * their on-disk identity, probe whether a folder accepts new files, and open or read whole regular
 * files, turning folders, character devices and pipes into portable error codes. File memory comes
 * straight from VirtualAlloc and goes back only through FreeFileMemory.
 */
#include "platform/Files.h"

// FILE_ID_INFO is Windows 8's; an older system answers without it, and the
// file index of its own serves.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0602

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include "platform/windows/WindowsErrors.h"

// windows.h names ReplaceFileW so; the program's own function is meant here.
#undef ReplaceFile

namespace zelk::platform {

namespace {

HANDLE AsHandle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

bool IsFolder(const std::filesystem::path& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

// CREATE_NEW fails where the path exists, so a NewFile never overwrites. On failure handle_ holds
// INVALID_HANDLE_VALUE, which the destructor skips, and the caller must check error before
// writing.
NewFile::NewFile(const std::filesystem::path& path, std::error_code& error) : path_(path) {
    // Others may read it, and rename or delete it, as on other systems.
    const HANDLE handle =
        CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    error = handle == INVALID_HANDLE_VALUE ? WindowsError() : std::error_code();
}

NewFile::~NewFile() {
    // A failed open or a finished file is left alone; otherwise the half-written file is closed
    // and deleted, so an interrupted save leaves nothing at the path.
    if (AsHandle(handle_) == INVALID_HANDLE_VALUE || finished_) return;
    CloseHandle(AsHandle(handle_));
    DeleteFileW(path_.c_str());
}

void NewFile::TakePermissionsOf(const std::filesystem::path&) {
    // A new file takes its folder's permissions, as the file it replaces did.
}

std::error_code NewFile::Write(std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        // WriteFile takes a DWORD length, so at most 1 << 30 bytes go per call: 3 GiB takes three
        // calls. A short write just continues from done.
        const DWORD part = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
        DWORD written = 0;
        if (!WriteFile(AsHandle(handle_), bytes.data() + done, part, &written, nullptr))
            return WindowsError();
        done += written;
    }
    return {};
}

std::error_code NewFile::Finish() {
    // finished_ is set only after the flush succeeds, so a failed flush leaves the destructor to
    // close and delete the file.
    if (!FlushFileBuffers(AsHandle(handle_))) return WindowsError();
    finished_ = true;
    // A failed close is a failure too: the handle is marked invalid so the destructor does nothing
    // more, and the partial file is deleted here.
    if (!CloseHandle(AsHandle(handle_))) {
        const std::error_code error = WindowsError();
        handle_ = reinterpret_cast<std::intptr_t>(INVALID_HANDLE_VALUE);
        DeleteFileW(path_.c_str());
        return error;
    }
    return {};
}

// MOVEFILE_WRITE_THROUGH makes the call return only once the move is on disk.
std::error_code ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Replaces a file that is open too, where its opener shares deletion.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return WindowsError();
    return {};
}

bool OpenFilesCanBeReplaced() {
    return false;  // the database engine opens its files without FILE_SHARE_DELETE
}

std::error_code PlaceIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING a move fails where a file is.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return WindowsError();
    return {};
}

// The probe's name carries the process id, so two processes probing at once do not meet;
// FILE_FLAG_DELETE_ON_CLOSE removes it at CloseHandle.
bool CanCreateFilesIn(const std::filesystem::path& folder) {
    // The folder's permissions are the system's to judge: try.
    const std::filesystem::path probe =
        folder / (L".zelk-probe-" + std::to_wstring(GetCurrentProcessId()));
    const HANDLE handle =
        CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    // ERROR_FILE_EXISTS means only that a probe of that name already stood there, so the folder is
    // taken as accepting files; any other failure answers false.
    if (handle == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_EXISTS;
    CloseHandle(handle);
    return true;
}

namespace {

// A file's identity: its volume and its index there (128 bits where the
// file system has them), or nothing when it cannot be opened.
std::optional<std::pair<std::uint64_t, FILE_ID_128>> FileIdentity(
    const std::filesystem::path& path) {
    // Reading attributes with every share mode opens files that others hold open, and
    // FILE_FLAG_BACKUP_SEMANTICS lets folders open too.
    const HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::pair<std::uint64_t, FILE_ID_128>> identity;
    FILE_ID_INFO id{};
    BY_HANDLE_FILE_INFORMATION information{};
    // The 128-bit id is tried first. When that fails, the 64-bit index is copied into the first 8
    // bytes of a zeroed FILE_ID_128, so both kinds compare with one memcmp. If both calls fail,
    // the identity is empty.
    if (GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id)) {
        identity.emplace(id.VolumeSerialNumber, id.FileId);
    } else if (GetFileInformationByHandle(handle, &information)) {
        FILE_ID_128 index{};
        const std::uint64_t low =
            (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
        std::memcpy(index.Identifier, &low, sizeof low);
        identity.emplace(information.dwVolumeSerialNumber, index);
    }
    CloseHandle(handle);
    return identity;
}

}  // namespace

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    const auto first = FileIdentity(a);
    const auto second = FileIdentity(b);
    // Both identities must be known and both volume serial and id must match, so a path that
    // cannot be opened makes the answer false, even against itself.
    return first && second && first->first == second->first &&
           std::memcmp(first->second.Identifier, second->second.Identifier,
                       sizeof first->second.Identifier) == 0;
}

std::FILE* OpenForReading(const std::filesystem::path& path, std::error_code& error) {
    if (IsFolder(path)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return nullptr;
    }
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A sharing violation, where another opener denies reading, becomes
        // device_or_resource_busy; other codes go through WindowsError.
        error = code == ERROR_SHARING_VIOLATION
                    ? std::make_error_code(std::errc::device_or_resource_busy)
                    : WindowsError(code);
        return nullptr;
    }
    if (GetFileType(handle) == FILE_TYPE_CHAR) {  // NUL, CON, a serial port
        CloseHandle(handle);
        error = std::make_error_code(std::errc::not_supported);
        return nullptr;
    }
    // _open_osfhandle gives the handle to a C runtime descriptor and _fdopen wraps that descriptor
    // in a FILE. Once fd exists, closing it closes the handle too, so on failure exactly one of
    // the two is closed; on success fclose releases all three.
    const int fd = _open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_RDONLY | _O_BINARY);
    std::FILE* file = fd == -1 ? nullptr : _fdopen(fd, "rb");
    if (!file) {
        error = std::error_code(errno, std::generic_category());
        if (fd == -1) {
            CloseHandle(handle);
        } else {
            _close(fd);
        }
        return nullptr;
    }
    error.clear();
    return file;
}

std::byte* AllocateFileMemory(std::size_t size) {
    if (size == 0) return nullptr;
    // VirtualAlloc commits whole zero-filled pages, so even a 1-byte request takes a page; a size
    // of 0 returns null without allocating, and FreeFileMemory accepts that null.
    void* memory = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (!memory) throw std::bad_alloc();
    return static_cast<std::byte*>(memory);
}

void FreeFileMemory(std::byte* memory, std::size_t) noexcept {
    // MEM_RELEASE requires size 0 and frees the whole region reserved by AllocateFileMemory, so
    // the size argument goes unused.
    if (memory) VirtualFree(memory, 0, MEM_RELEASE);
}

std::error_code ReadRegularFile(const std::filesystem::path& path, FileBytes& out) {
    if (IsFolder(path)) return std::make_error_code(std::errc::is_a_directory);
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return WindowsError();
    std::error_code error;
    LARGE_INTEGER size{};
    // Only disk files are read: a pipe or device has no size to measure in advance.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        error = std::make_error_code(std::errc::not_supported);  // a pipe, a device
    } else if (!GetFileSizeEx(handle, &size)) {
        error = WindowsError();
    } else {
        // The buffer is sized from the measured length. If the file grows meanwhile only that
        // length is read; if it shrinks, ReadFile returns 0 at its end and shorten trims out to
        // the bytes read.
        out.assign(static_cast<std::size_t>(size.QuadPart));
        const std::span<std::byte> bytes = out.writable();
        std::size_t done = 0;
        while (done < bytes.size()) {
            const DWORD part =
                static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 30));
            DWORD count = 0;
            if (!ReadFile(handle, bytes.data() + done, part, &count, nullptr)) {
                error = WindowsError();
                break;
            }
            if (count == 0) break;  // cut short since it was measured
            done += count;
        }
        out.shorten(done);
    }
    // The handle is closed on every path after a successful open; after a read error out still
    // holds the bytes read before it.
    CloseHandle(handle);
    return error;
}

}  // namespace zelk::platform
