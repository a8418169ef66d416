#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "session/SplitRequest.h"

namespace zelk::clip {

// What zelk-clip is asked to do: the clipboard's text split (markup kept),
// or read back with --join, with the options of zelk-split that make sense
// for text one pastes again.
struct ClipOptions {
    bool join = false;
    std::string database;                  // "" for the user's own
    std::string set;                       // --with SET
    bool vary = false;                     // --vary: a fresh seed at each run
    std::optional<std::string> separator;  // --separator TEXT
    bool help = false;
    bool version = false;

    // The split (with seed for --vary) or the reading back asked for.
    session::SplitRequest Split(std::uint32_t seed) const;
    session::JoinRequest Join() const;
};

// The command line, checked: a tool::UsageFault for a mistake.
ClipOptions ParseClipOptions(std::span<char* const> arguments);

// zelk-clip --help.
std::string ClipUsage();

}  // namespace zelk::clip
