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
// '.\" @SYNOPSIS@' and '.\" @OPTIONS@' where those sections go.
struct ToolDocument {
    std::string_view tool;  // "zelk-split"
    std::span<const ToolForm> forms;
    std::string_view manualTemplate;
    // The values an option's argument takes, for the completions: the
    // option's name, then the words; options whose argument is "a path"
    // complete file names.
    std::span<const std::pair<std::string_view, std::string_view>> choices = {};
    // The tool's commands (zelk-dict create …), each a form; none for a
    // tool of options alone.
    bool commands = false;
    // The sets a user may choose, by name, with what each adds: the page's
    // SETS section, at the line '.\" @SETS@'.
    std::span<const std::pair<std::string_view, std::string_view>> sets = {};
};

// The words of a list written "a, b, c", as "a b c".
std::string WordsOf(std::string_view list);

// The kinds --generate writes.
inline constexpr std::string_view kGeneratedKinds = "man, bash, zsh or fish";

// The page or the completions of kind ("man", "bash", "zsh", "fish"); a
// UsageFault for another kind.
std::string Generated(std::string_view kind, const ToolDocument& document,
                      std::span<const OptionInfo* const> options);

}  // namespace zelk::tool
