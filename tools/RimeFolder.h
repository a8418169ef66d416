#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "session/RimePackage.h"

namespace zelk::tool {

// Writes the Rime package into dir, replacing the package's own files and
// never a patch the folder already has: the lines to add to such a patch by
// hand are given back, a text for each.
std::vector<std::string> WriteRimePackage(const std::filesystem::path& dir,
                                          const std::vector<session::RimeFile>& files);

}  // namespace zelk::tool
