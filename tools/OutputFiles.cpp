/*
 * Writes the tools' output. Whole texts go to a stream, and every failure is raised as a
 * SystemFault naming the output. A file is replaced atomically by making a temporary beside the
 * target and putting it in the target's place. Before that, folders, FIFOs, sockets and devices
 * are refused, and symbolic links are followed so the real file is replaced and the link stays.
 * The new file takes the old one's permissions.
 */
#include "tools/OutputFiles.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SystemErrors.h"
#include "platform/SystemFault.h"
#include "platform/TemporaryFiles.h"
#include "tools/ToolStreams.h"

namespace zelk::tool {

using platform::SystemFault;
using platform::SystemFaultCode;

namespace {

constexpr int kMostLinks = 40;  // as the kernel follows them

void RequireOpenStandardOutput(std::FILE* stream) {
    // Only stdout is checked, and a closed one raises StandardOutputClosed before any write is
    // tried.
    if (stream == stdout && StandardOutputClosed()) {
        throw SystemFault(SystemFaultCode::StandardOutputClosed);
    }
}

// Makes file, new, at a fresh temporary name beside target.
std::error_code CreateTemporary(const std::filesystem::path& target,
                                std::filesystem::path& temporary,
                                std::optional<platform::NewFile>& file) {
    std::filesystem::path prefix = target;
    std::string name = ".";
    name += platform::PathText(target.filename());
    name += ".exp-";
    // The temporary's prefix is ".<name>.exp-" in the target's own folder.
    prefix.replace_filename(platform::PathFromUtf8(name));
    platform::RemoveDeadTemporaries(prefix);
    std::error_code error;
    for (int attempt = 0;; ++attempt) {
        temporary = platform::TemporaryPath(prefix);
        file.emplace(temporary, error);
        // Only a name clash is retried, for eleven tries at most (attempt 0 to 10). Any other
        // error, or success, ends the loop at once.
        if (!error || error != std::errc::file_exists || attempt == 10) break;
    }
    // On failure the file object is dropped, so the caller gets only the error.
    if (error) file.reset();
    return error;
}

}  // namespace

void WriteAll(std::FILE* stream, std::string_view text, const std::string& name) {
    RequireOpenStandardOutput(stream);
    // An empty text writes nothing and so cannot fail here. A short write raises NotWritten.
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), stream) != text.size()) {
        throw SystemFault(SystemFaultCode::NotWritten, name, {platform::FailedWriteText(stream)});
    }
}

void FinishOutput(std::FILE* stream, const std::string& name) {
    RequireOpenStandardOutput(stream);
    const bool flushed = std::fflush(stream) == 0;
    // The flush's reason is taken while the stream is still open. The stream is closed even after
    // a failed flush. The fault then reports the flush's failure if there was one, else the
    // close's.
    const std::string flushError = flushed ? std::string() : platform::FailedWriteText(stream);
    const bool closed = std::fclose(stream) == 0;
    if (!flushed || !closed) {
        throw SystemFault(SystemFaultCode::NotWritten, name,
                          {flushed ? platform::FailedWriteText(nullptr) : flushError});
    }
}

std::filesystem::path ResolveLinks(const std::string& path) {
    std::filesystem::path current = platform::PathFromUtf8(path);
    for (int hops = 0;; ++hops) {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::symlink_status(current, error);
        // A path that does not exist ends the walk as it stands. So a dangling link resolves to
        // the name it points at, and the new file is made there.
        if (status.type() == std::filesystem::file_type::not_found) return current;
        if (error)
            throw SystemFault(SystemFaultCode::Unreachable, "'" + path + "'", {error.message()});
        if (status.type() != std::filesystem::file_type::symlink) return current;
        // After 40 links the walk stops with the too-many-levels error, so a loop of links cannot
        // run forever.
        if (hops == kMostLinks) {
            throw SystemFault(
                SystemFaultCode::Unreachable, "'" + path + "'",
                {std::make_error_code(std::errc::too_many_symbolic_link_levels).message()});
        }
        const std::filesystem::path target = std::filesystem::read_symlink(current);
        // A relative link is read against the link's own folder, not the working folder.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
}

void RequireFileTarget(const std::string& path) {
    using std::filesystem::file_type;
    std::error_code error;
    const file_type type = std::filesystem::status(platform::PathFromUtf8(path), error).type();
    // Nothing there yet (or a dangling link) is a new file.
    if (type == file_type::not_found || type == file_type::none || type == file_type::regular) {
        return;
    }
    const std::string quoted = "'" + path + "'";
    if (type == file_type::directory) throw SystemFault(SystemFaultCode::WriteToFolder, quoted);
    if (type == file_type::fifo) throw SystemFault(SystemFaultCode::WriteToFifo, quoted);
    if (type == file_type::socket) throw SystemFault(SystemFaultCode::WriteToSocket, quoted);
    // Every remaining type, such as a block or character device, is reported as a device.
    throw SystemFault(SystemFaultCode::WriteToDevice, quoted);
}

void ReplaceFileAtomically(const std::string& path, std::string_view text) {
    // The kind is checked first. Links are resolved next, so the temporary is made beside the real
    // file rather than beside the link.
    RequireFileTarget(path);
    const std::filesystem::path target = ResolveLinks(path);
    const std::string name = "'" + path + "'";
    std::filesystem::path temporary;
    std::optional<platform::NewFile> file;
    std::error_code error = CreateTemporary(target, temporary, file);
    if (error) throw SystemFault(SystemFaultCode::NotCreated, name, {error.message()});
    file->TakePermissionsOf(target);
    if ((error = file->Write(text)) || (error = file->Finish())) {
        file.reset();
        throw SystemFault(SystemFaultCode::NotWritten, name, {error.message()});
    }
    if (const std::error_code replaced = platform::ReplaceFile(temporary, target)) {
        std::filesystem::remove(temporary, error);
        throw SystemFault(SystemFaultCode::NotReplaced, name, {replaced.message()});
    }
}

}  // namespace zelk::tool
