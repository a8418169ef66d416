/*
 * Writes each file of a Rime package under a folder, making its subfolders and replacing the file
 * atomically. A patch file the folder already has is left untouched. Instead, a message with the
 * lines to add is collected, and the messages come back in the order of the files.
 */
#include "tools/RimeFolder.h"

#include "platform/Paths.h"
#include "platform/SystemFault.h"
#include "tools/OutputFiles.h"

namespace zelk::tool {

std::vector<std::string> WriteRimePackage(const std::filesystem::path& dir,
                                          const std::vector<session::RimeFile>& files) {
    std::vector<std::string> kept;
    for (const session::RimeFile& file : files) {
        const std::filesystem::path path = dir / platform::PathFromUtf8(file.path);
        std::error_code error;
        // An error from exists counts as absence, so the patch is then written.
        if (file.patch && std::filesystem::exists(path, error)) {
            kept.push_back(platform::QuotedPath(path) +
                           " exists and was left as it is; add these lines to its patch:\n" +
                           std::string(session::RimePatchLines()));
            continue;
        }
        // A failure to make the folder raises FolderNotCreated, and files already written stay in
        // place.
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            throw platform::SystemFault(platform::SystemFaultCode::FolderNotCreated,
                                        platform::QuotedPath(path.parent_path()),
                                        {error.message()});
        }
        ReplaceFileAtomically(platform::PathText(path), file.text);
    }
    return kept;
}

}  // namespace zelk::tool
