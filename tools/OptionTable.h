#pragma once

// A tool's options declared once, as a table: the parser reads each
// option's name and argument from it and lets the option set its raw value,
// and the help's usage lines and option list are written from the same
// table, so that the two never disagree. What the values mean together is
// checked afterwards, apart from the parsing.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/TextEncodings.h"

namespace zelk::tool {

// What the parser and the help know of an option.
struct OptionInfo {
    std::string_view name;      // "--database"
    std::string_view alias;     // "-d", or empty
    std::string_view argument;  // the argument's name in the help, "PATH"; empty for a flag
    std::string_view missing;   // what a missing argument is called: "a path"
    std::string_view help;      // the option's line in the help; empty: none
    unsigned forms = ~0u;       // the forms (or commands) that take it, as bits
    bool repeatable = false;    // given more than once, each value counts
    bool alone = false;         // --help, --version: the tool does nothing else
};

// One option of a tool whose raw values are a Raw: set stores what the
// option was given (empty for a flag).
template <typename Raw>
struct Option : OptionInfo {
    void (*set)(Raw& raw, std::string value);
};

// The command line as read, before any check: the mistakes it holds (an
// unknown option, a missing argument) are kept in order, so that --help
// anywhere still gives the help.
struct ReadArguments {
    std::vector<std::string> operands;  // texts, files, parts: everything not an option
    std::vector<std::string> mistakes;
};

// Reads arguments (after the tool's name, or its command) against the
// options that the form takes; "--" ends the options, and "-" alone is an
// operand.
template <typename Raw, std::size_t N>
ReadArguments ReadOptions(const Option<Raw> (&options)[N], std::span<char* const> arguments,
                          unsigned form, Raw& raw);

// The usage line of one form: lead ("zelk-split --join"), then each option
// of the form in the table's order, but those the lead names and those
// that stand alone ("[--database PATH]", "[--file FILE]..."), then
// operands; wrapped under what follows the lead's first word, the lead
// starting at column at.
std::string UsageLine(std::span<const OptionInfo* const> options, unsigned form,
                      std::string_view lead, std::string_view operands, std::size_t at);
// "zelk-split --help | --version": the options that stand alone.
std::string AloneLine(std::span<const OptionInfo* const> options, std::string_view tool);
// The options with a help line, one a paragraph: "  -d, --database PATH",
// the help wrapped beside it.
std::string OptionList(std::span<const OptionInfo* const> options);

// The encoding --encoding names, or nothing without it; a UsageFault for
// a name that is none.
std::optional<base::Encoding> EncodingOption(const std::optional<std::string>& name);

// The table's options as OptionInfo, for the help.
template <typename Raw, std::size_t N>
std::vector<const OptionInfo*> Infos(const Option<Raw> (&options)[N]) {
    std::vector<const OptionInfo*> infos;
    for (const Option<Raw>& option : options) infos.push_back(&option);
    return infos;
}

template <typename Raw, std::size_t N>
ReadArguments ReadOptions(const Option<Raw> (&options)[N], std::span<char* const> arguments,
                          unsigned form, Raw& raw) {
    ReadArguments read;
    bool onlyOperands = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string argument = arguments[i];
        if (onlyOperands || argument.size() < 2 || argument[0] != '-') {
            read.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyOperands = true;
            continue;
        }
        const Option<Raw>* found = nullptr;
        for (const Option<Raw>& option : options) {
            if ((option.forms & form) && (argument == option.name || argument == option.alias))
                found = &option;
        }
        if (!found) {
            read.mistakes.push_back("unknown option " + argument);
        } else if (found->argument.empty()) {
            found->set(raw, {});
        } else if (i + 1 == arguments.size()) {
            read.mistakes.push_back(argument + " needs " + std::string(found->missing));
        } else {
            found->set(raw, arguments[++i]);
        }
    }
    return read;
}

}  // namespace zelk::tool
