/*
 * Locates the database shipped with the program and gives the user a copy of it in the user data
 * folder. ProvisionUserDatabase leaves an existing copy alone. Otherwise it copies the shipped
 * file to a temporary beside the target and moves it in only if the name is still free, and copied
 * reports whether this call did so. Failing to make the folder, copy or place the file raises
 * SystemFault.
 */
#include "database/UserDatabase.h"

#include <stdexcept>
#include <string>

#include "database/ConnectionSettings.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SystemFault.h"
#include "platform/TemporaryFiles.h"

namespace zelk::db {

using platform::SystemFault;
using platform::SystemFaultCode;

using platform::QuotedPath;

namespace {

// Copies from to a new file to, flushed to disk; gives the system's error.
std::error_code CopyToNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    platform::FileBytes bytes;
    // The whole file is read into memory first, so a read error returns before the target is
    // created.
    if (const std::error_code error = platform::ReadRegularFile(from, bytes)) return error;
    std::error_code error;
    platform::NewFile copy(to, error);
    if (error) return error;
    const std::span<const std::byte> content = bytes.bytes();
    error = copy.Write({reinterpret_cast<const char*>(content.data()), content.size()});
    // Finish runs only after a successful write, and its error becomes the result.
    return error ? error : copy.Finish();
}

}  // namespace

std::filesystem::path ShippedDatabasePath(const std::filesystem::path& executableDir) {
    return platform::InstalledDataPath(executableDir, kDatabaseFileName);
}

std::optional<std::filesystem::path> ShippedDatabase(const std::filesystem::path& executableDir) {
    const std::filesystem::path shipped = ShippedDatabasePath(executableDir);
    std::error_code error;
    // A missing file, a directory or a failed check all give nullopt.
    if (std::filesystem::is_regular_file(shipped, error)) return shipped;
    return std::nullopt;
}

ProvisionedDatabase ProvisionUserDatabase(const std::filesystem::path& shipped) {
    const std::filesystem::path directory = platform::UserDataDirectory();
    ProvisionedDatabase result{directory / kDatabaseFileName, false};
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        throw SystemFault(SystemFaultCode::FolderNotCreated, QuotedPath(directory),
                          {error.message()});
    }
    // An existing file is kept as it is, and copied stays false.
    if (std::filesystem::exists(result.path, error)) return result;

    // Copy beside the target, then put it in place only where nothing is:
    // a Zelk.dll that appeared meanwhile is never overwritten, and a
    // half-written copy (a full disk) never takes the name.
    const std::filesystem::path prefix = directory / (std::string(kDatabaseFileName) + ".new-");
    // This clears temporaries left by earlier runs that died before finishing.
    platform::RemoveDeadTemporaries(prefix);
    const std::filesystem::path temporary = platform::TemporaryPath(prefix);
    std::error_code ignored;
    if (const std::error_code copyError = CopyToNewFile(shipped, temporary)) {
        std::filesystem::remove(temporary, ignored);
        throw SystemFault(SystemFaultCode::DefaultNotCopied, QuotedPath(shipped),
                          {QuotedPath(directory), copyError.message()});
    }
    const std::error_code placed = platform::PlaceIfAbsent(temporary, result.path);
    // The temporary is removed whether or not placement succeeded, and any removal error is
    // ignored.
    std::filesystem::remove(temporary, ignored);
    // file_exists means a copy appeared meanwhile. That is not a failure, but this call did not
    // copy.
    if (placed && placed != std::errc::file_exists) {
        throw SystemFault(SystemFaultCode::DefaultNotPlaced, QuotedPath(result.path),
                          {placed.message()});
    }
    // copied is true only when this call's copy took the name.
    result.copied = !placed;
    return result;
}

}  // namespace zelk::db
