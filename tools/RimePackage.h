#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "session/DictionarySession.h"

namespace zelk::tool {

// A file of the package for the Rime input method, by its path in the
// user's Rime folder.
struct RimeFile {
    std::string path;  // "lua/zelk_split.lua"
    std::string text;
    bool patch = false;  // a schema's patch, which the user may have made already
};

// The package: the filter (filter: its Lua), the split of every character
// the session's dictionary splits, as the session splits it, the patches
// that put the filter into the common pinyin schemas, and a README.
std::vector<RimeFile> RimePackage(session::DictionarySession& session, std::string_view filter);

// A Lua string literal of the bytes, which any byte may be.
std::string LuaString(std::string_view bytes);

// Writes the package into dir, replacing the package's own files and never
// a patch the folder already has: the lines to add to such a patch by hand
// are given back, a text for each.
std::vector<std::string> WriteRimePackage(const std::filesystem::path& dir,
                                          const std::vector<RimeFile>& files);

}  // namespace zelk::tool
