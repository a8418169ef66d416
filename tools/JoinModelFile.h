#pragma once

#include <optional>
#include <string>

#include "join/CharacterModel.h"

namespace zelk::tool {

// The join model of this build: the one named, or the one installed with
// the program (<dir>/../share/zelk, beside it on Windows), or the one built
// beside it in the build tree (<dir>/../data). Raises join::ModelFault for a
// file that cannot be used, platform::SystemFault (ModelMissing) when there
// is none.
join::CharacterModel LoadJoinModel(const std::optional<std::string>& named);

}  // namespace zelk::tool
