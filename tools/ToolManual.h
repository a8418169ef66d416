#pragma once

// A tool's manual page and its shell completions, written from its option
// table, so that neither can leave an option out or describe one otherwise
// than --help does (zelk-split --generate man, as the build installs them).

#include <span>
#include <string>
#include <string_view>

#include "tools/OptionTable.h"

namespace zelk::tool {

// A form of the command line, or a command of a tool that has commands.
struct ToolForm {
    std::string_view lead;      // "zelk-split --join", "zelk-dict create"
    unsigned form;              // the options' forms bit
    std::string_view operands;  // "[TEXT]..."
};

// What a tool's page says beyond its options, as roff: the template has
// NAME, DESCRIPTION, EXIT STATUS, EXAMPLES and the rest, with the lines
// '.\" @SYNOPSIS@', '.\" @OPTIONS@' and '.\" @SETS@' where those sections
// go (SETS: the sets a user may choose, from data/sets.tsv).
struct ToolDocument {
    std::string_view tool;  // "zelk-split"
    std::span<const ToolForm> forms;
    std::string_view manualTemplate;
    // The tool's commands (zelk-dict create …), each a form; none for a
    // tool of options alone.
    bool commands = false;
};

// The kinds --generate writes.
inline constexpr std::string_view kGeneratedKinds = "man, bash, zsh or fish";

// The page or the completions of kind ("man", "bash", "zsh", "fish"); a
// UsageFault for another kind.
std::string Generated(std::string_view kind, const ToolDocument& document,
                      std::span<const OptionInfo* const> options);

}  // namespace zelk::tool
