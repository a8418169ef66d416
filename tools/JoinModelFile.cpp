/*
 * Finds and loads the join model. A path the caller names is loaded as given, with no checksum to
 * compare. Otherwise the installed copy and then the build tree's copy are tried in turn, and the
 * first found is checked against this build's checksum.
 */
#include "tools/JoinModelFile.h"

#include <filesystem>

#include "join/ModelLoading.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SystemFault.h"

namespace zelk::tool {

join::CharacterModel LoadJoinModel(const std::optional<std::string>& named) {
    if (named) return join::LoadModelFile(platform::PathFromUtf8(*named), nullptr);
    static const join::SourceChecksum kThisBuild = join::ParseChecksum(ZELK_JOIN_MODEL_SOURCE);
    const std::filesystem::path dir = platform::ExecutableDirectory();
    std::string tried;
    for (const std::filesystem::path& candidate :
         {platform::InstalledDataPath(dir, "join-model.bin"),
          dir / ".." / "data" / "join-model.bin"}) {
        const std::filesystem::path path = candidate.lexically_normal();
        std::error_code error;
        if (std::filesystem::exists(path, error)) return join::LoadModelFile(path, &kThisBuild);
        // Each candidate not found is added to a comma-separated list, which the ModelMissing
        // fault carries.
        tried += (tried.empty() ? "" : ", ") + platform::QuotedPath(path);
    }
    throw platform::SystemFault(platform::SystemFaultCode::ModelMissing, {}, {tried});
}

}  // namespace zelk::tool
