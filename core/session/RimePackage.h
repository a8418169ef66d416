#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "session/DictionarySession.h"
#include "text/SplitVariation.h"

namespace zelk::session {

// A file of the package for the Rime input method, by its path in the
// user's Rime folder.
struct RimeFile {
    std::string path;  // "lua/zelk_split.lua"
    std::string text;
    bool patch = false;  // a schema's patch, which the user may have made already
};

// The package: the filter (filter: its Lua), the split of every character
// the session's dictionary splits, as the session splits it, with the other
// ways variation gives (null: none written); the lookup's schema and
// dictionary, by the session's readings and ranks; the patches that put the
// filter and the lookup into the common schemas; and a README.
std::vector<RimeFile> RimePackage(DictionarySession& session, std::string_view filter,
                                  const text::SplitVariation* variation);

// A Lua string literal of the bytes, which any byte may be.
std::string LuaString(std::string_view bytes);

// What a patch of the package adds, for a patch the user has made already:
// its lines below "patch:".
std::string_view RimePatchLines();

}  // namespace zelk::session
