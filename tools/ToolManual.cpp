/*
 * Writes a tool's manual page and its bash, zsh and fish completions from its option table and its
 * ToolDocument, with Generated picking the writer by kind. ManualPage fills the template's marker
 * lines with a synopsis per form, an option list and the chosen sets, then escapes every non-ASCII
 * character. The shell writers share ChoicesOf, TakesPath, NamesOf and ShortHelp, so each shell
 * offers the same argument words and descriptions. In a tool with commands, the command word is a
 * form's lead after its first space. An option's forms bits pick the commands that show it, and
 * ~0u marks an option of every form.
 */
#include "tools/ToolManual.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "base/Unicode.h"
#include "tools/SetFiles.h"
#include "tools/ToolRun.h"

// GCC 12 warns falsely (-Wrestrict, its bug 105651) where a literal is
// added to a string made in place, which this file does throughout.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

namespace zelk::tool {

namespace {

// Text as roff reads it: backslashes and hyphens escaped, a line that would
// start a request kept as text.
std::string Roff(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        // A '.' or apostrophe at the start of a line would begin a roff request; the zero-width \&
        // before it keeps it as text, so ".x" becomes "\&.x".
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        if (c == '\\') {
            // \e prints a backslash and \- a minus sign, so option names such as --with keep plain
            // dashes in the rendered page.
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
        lineStart = c == '\n';
    }
    return out;
}

// Every character beyond ASCII as groff's \[uXXXX], so that the page reads
// the same whatever the reader's encoding.
std::string AsciiRoff(std::string_view page) {
    std::string out;
    for (std::size_t i = 0; i < page.size();) {
        char32_t c = 0;
        const std::size_t length = base::DecodeUtf8(page, i, c);
        // Only a lone ASCII byte is copied; a multibyte character becomes \[uXXXX] with at least
        // four hex digits, so 中 (U+4E2D) is written \[u4E2D].
        if (length <= 1 && static_cast<unsigned char>(page[i]) < 0x80) {
            out += page[i++];
            continue;
        }
        char escape[16];
        std::snprintf(escape, sizeof escape, "\\[u%04X]", static_cast<unsigned>(c));
        out += escape;
        // Advances at least one byte even when DecodeUtf8 gives a zero length, so the loop always
        // ends.
        i += length > 0 ? length : 1;
    }
    return out;
}

// Whether name occurs in lead as a whole space-delimited word: in "zelk-split --join", --join
// counts but --jo does not, since the byte after it is neither a space nor the end; each later
// occurrence is tried from the next byte.
bool NamedIn(std::string_view lead, std::string_view name) {
    for (std::size_t at = lead.find(name); at != std::string_view::npos;
         at = lead.find(name, at + 1)) {
        const std::size_t end = at + name.size();
        if ((at == 0 || lead[at - 1] == ' ') && (end == lead.size() || lead[end] == ' '))
            return true;
    }
    return false;
}

std::string SynopsisOf(const ToolForm& form, std::span<const OptionInfo* const> options) {
    std::string roff = ".B " + Roff(form.lead) + "\n";
    for (const OptionInfo* option : options) {
        // Left out: options of other forms, alone options (they get the single AloneLine after
        // every form) and options the lead already names.
        if (!(option->forms & form.form) || option->alone || NamedIn(form.lead, option->name))
            continue;
        const std::string more = option->repeatable ? "..." : "";
        if (option->argument.empty()) {
            roff += ".RB [ " + Roff(option->name) + " ]" + more + "\n";
        } else {
            roff += ".RB [ " + Roff(option->name) + "\n.IR " + Roff(option->argument) + " ]" +
                    more + "\n";
        }
    }
    // Each space-separated operand word: "[FILE]..." becomes .RI [ FILE ]... with what follows the
    // bracket kept, and any other word is set in italics; end+1 is clamped so that the last word,
    // with no space after it, empties the view.
    std::string_view operands = form.operands;
    while (!operands.empty()) {
        const std::size_t end = std::min(operands.find(' '), operands.size());
        const std::string_view word = operands.substr(0, end);
        const std::size_t close = word.find(']');
        if (word.front() == '[' && close != std::string_view::npos) {
            roff += ".RI [ " + Roff(word.substr(1, close - 1)) + " ]" +
                    Roff(word.substr(close + 1)) + "\n";
        } else {
            roff += ".I " + Roff(word) + "\n";
        }
        operands.remove_prefix(std::min(end + 1, operands.size()));
    }
    return roff + ".br\n";
}

std::string ManualPage(const ToolDocument& document, std::span<const OptionInfo* const> options) {
    std::string synopsis = ".SH SYNOPSIS\n";
    for (const ToolForm& form : document.forms) synopsis += SynopsisOf(form, options);
    synopsis += ".B " + Roff(AloneLine(options, document.tool)) + "\n";
    std::string list = ".SH OPTIONS\n";
    for (const OptionInfo* option : options) {
        // Every option must carry help; without it generation stops here instead of writing an
        // empty entry.
        if (option->help.empty())
            throw std::logic_error("the option " + std::string(option->name) + " has no help line");
        list += ".TP\n";
        // The alias comes first, so --database reads "-d, --database PATH", with bold names and an
        // italic argument.
        if (!option->alias.empty()) ((list += "\\fB") += Roff(option->alias)) += "\\fR, ";
        ((list += "\\fB") += Roff(option->name)) += "\\fR";
        if (!option->argument.empty()) ((list += " \\fI") += Roff(option->argument)) += "\\fR";
        ((list += '\n') += Roff(option->help)) += '\n';
        // With commands, an option not of every form ends with the leads that take it: --with, of
        // zelk-dict's create and rime forms, gets "(zelk-dict create, zelk-dict rime)".
        if (document.commands && option->forms != ~0u) {
            std::string with;
            for (const ToolForm& form : document.forms)
                if (option->forms & form.form)
                    with += (with.empty() ? "" : ", ") + std::string(form.lead);
            if (!with.empty()) list += "(" + Roff(with) + ")\n";
        }
    }
    std::string page(document.manualTemplate);
    const auto put = [&page](std::string_view marker, const std::string& section) {
        const std::size_t at = page.find(marker);
        // Replaces the first marker and one byte more, the newline that ends the marker line,
        // since each section ends with its own; a marker the template lacks leaves that section
        // out.
        if (at != std::string::npos) page.replace(at, marker.size() + 1, section);
    };
    std::string sets = ".SH SETS\n";
    for (const auto& [name, description] : ChosenSets())
        sets += ".TP\n.B " + Roff(name) + "\n" + Roff(description) + "\n";
    put(".\\\" @SYNOPSIS@", synopsis);
    put(".\\\" @OPTIONS@", list);
    put(".\\\" @SETS@", sets);
    return AsciiRoff(page);
}

// The words that complete an option's argument, by the argument's name: a
// SET is a set a user may choose, a KIND what --generate writes; nothing
// for the others (a path completes file names).
std::string ChoicesOf(const ToolDocument&, const OptionInfo& option) {
    if (option.argument == "KIND") return "man bash zsh fish";
    std::string words;
    if (option.argument == "SET") {
        for (const auto& [name, description] : ChosenSets())
            (words += words.empty() ? "" : " ") += name;
    }
    return words;
}

bool TakesPath(const OptionInfo& option) {
    // Keyed on the option's missing text: --database, whose table entry says "a path", completes
    // file names.
    return option.missing == "a path";
}

// The option names (and aliases) of a form, as one line of words.
std::string NamesOf(std::span<const OptionInfo* const> options, unsigned form) {
    std::string names;
    for (const OptionInfo* option : options) {
        if (!(option->forms & form)) continue;
        (names += names.empty() ? "" : " ") += option->name;
        if (!option->alias.empty()) (names += ' ') += option->alias;
    }
    return names;
}

std::string FunctionName(std::string_view tool) {
    // "zelk-dict" becomes "_zelk_dict", the name of the completion function and the prefix of
    // zsh's arrays.
    std::string name = "_";
    name += tool;
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

std::string Bash(const ToolDocument& document, std::span<const OptionInfo* const> options) {
    const std::string function = FunctionName(document.tool);
    // The case on the previous word runs first: after an option that takes an argument, the
    // argument is completed and the function returns, so option names are not offered as its
    // value.
    std::string script = "# bash completion for " + std::string(document.tool) + ", written by " +
                         std::string(document.tool) + " --generate bash\n" + function +
                         "() {\n    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
                         "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
                         "    case $prev in\n";
    for (const OptionInfo* option : options) {
        if (option->argument.empty()) continue;
        std::string names(option->name);
        if (!option->alias.empty()) (names += '|') += option->alias;
        const std::string choices = ChoicesOf(document, *option);
        if (!choices.empty()) {
            script += "        " + names + ") COMPREPLY=($(compgen -W '" + std::string(choices) +
                      "' -- \"$cur\")); return ;;\n";
        } else if (TakesPath(*option)) {
            script += "        " + names + ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
        } else {
            script += "        " + names + ") COMPREPLY=(); return ;;\n";
        }
    }
    script += "    esac\n";
    if (!document.commands) {
        // Without commands, a word starting with - completes to any option name, and any other
        // word to a file name.
        script += "    [[ $cur == -* ]] && COMPREPLY=($(compgen -W '" + NamesOf(options, ~0u) +
                  "' -- \"$cur\")) || COMPREPLY=($(compgen -f -- \"$cur\"))\n";
    } else {
        std::string commands;
        for (const ToolForm& form : document.forms) {
            // The command word is the lead after its first space, so "zelk-dict export" gives
            // "export"; with no space, npos + 1 wraps to 0 and the whole lead is used.
            const std::string_view command = form.lead.substr(form.lead.find(' ') + 1);
            (commands += commands.empty() ? "" : " ") += command;
        }
        // The first word offers the commands and every option; later words offer only the options
        // of the command in COMP_WORDS[1].
        script += "    if ((COMP_CWORD == 1)); then\n        COMPREPLY=($(compgen -W '" + commands +
                  " " + NamesOf(options, ~0u) +
                  "' -- \"$cur\"))\n        return\n    fi\n"
                  "    local words=\n    case ${COMP_WORDS[1]} in\n";
        for (const ToolForm& form : document.forms) {
            script += "        " + std::string(form.lead.substr(form.lead.find(' ') + 1)) +
                      ") words='" + NamesOf(options, form.form) + "' ;;\n";
        }
        script +=
            "    esac\n    [[ $cur == -* ]] && COMPREPLY=($(compgen -W \"$words\" -- "
            "\"$cur\")) || COMPREPLY=($(compgen -f -- \"$cur\"))\n";
    }
    return script + "}\ncomplete -F " + function + " " + std::string(document.tool) + "\n";
}

// An option's help as a completion shows it: its first clause, without
// what stands in parentheses, at most about a line.
std::string ShortHelp(const OptionInfo& option) {
    // For --database, "the database to use instead of the default (above)" loses the parenthesis,
    // then the trailing space, giving "the database to use instead of the default".
    std::string text;
    int depth = 0;
    for (char c : option.help) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth == 0 && c != ')') text += c;
    }
    const std::size_t end = std::min(
        {text.find(';'), text.find(". "), text.find(": "), text.find(", and "), text.size()});
    text.resize(end);
    // Cutting a parenthesis leaves stray spaces: "a (b), c" becomes "a , c", and dropping the
    // space gives "a, c"; each pair is removed until none is left.
    for (const std::string_view loose : {"  ", " ,", " ."}) {
        for (std::size_t at = text.find(loose); at != std::string::npos; at = text.find(loose))
            text.erase(at, 1);
    }
    constexpr std::size_t kLength = 72;
    // Text longer than 72 bytes is cut at the last space at or before byte 72.
    if (text.size() > kLength) text.resize(text.rfind(' ', kLength));
    while (!text.empty() && (text.back() == '.' || text.back() == ' ' || text.back() == ','))
        text.pop_back();
    return text;
}

// The entry of one name of the option, as zsh's _arguments reads it.
std::string ZshEntry(const ToolDocument& document, const OptionInfo& option,
                     std::string_view name) {
    std::string help;
    for (char c : ShortHelp(option)) {
        // Entries are single-quoted and _arguments reads [ ] : and backslash, so those are escaped
        // and an apostrophe becomes a double quote.
        if (c == '[' || c == ']' || c == ':' || c == '\\') help += '\\';
        help += c == '\'' ? '"' : c;
    }
    std::string entry = option.repeatable ? "'*" : "'";
    entry += std::string(name) + "[" + help + "]";
    // --database yields '--database[the database to use instead of the default]:PATH:_files';
    // choices give a parenthesized word list, and any other argument a blank action.
    if (!option.argument.empty()) {
        const std::string choices = ChoicesOf(document, option);
        entry += ":" + std::string(option.argument) + ":";
        if (!choices.empty()) {
            entry += "(" + std::string(choices) + ")";
        } else if (TakesPath(option)) {
            entry += "_files";
        } else {
            entry += " ";
        }
    }
    return entry + "'";
}

std::string Zsh(const ToolDocument& document, std::span<const OptionInfo* const> options) {
    const std::string function = FunctionName(document.tool);
    std::string script = "#compdef " + std::string(document.tool) + "\n# written by " +
                         std::string(document.tool) + " --generate zsh\n";
    for (const ToolForm& form : document.forms) {
        // One array per form, named after its bit, so zelk-dict's rime form gives _zelk_dict_32;
        // its last entry completes the remaining operands as files.
        const std::string array = function + "_" + std::to_string(form.form);
        script += array + "=(\n";
        for (const OptionInfo* option : options) {
            if (!(option->forms & form.form)) continue;
            script += "    " + ZshEntry(document, *option, option->name) + "\n";
            if (!option->alias.empty())
                script += "    " + ZshEntry(document, *option, option->alias) + "\n";
        }
        script += "    '*:file:_files'\n)\n";
    }
    script += function + "() {\n";
    if (!document.commands) {
        script += "    _arguments -s -S $" + function + "_" +
                  std::to_string(document.forms.front().form) + "\n}\n";
    } else {
        script += "    if ((CURRENT == 2)); then\n        compadd";
        for (const ToolForm& form : document.forms)
            script += " " + std::string(form.lead.substr(form.lead.find(' ') + 1));
        script +=
            "\n        return\n    fi\n    local command=$words[2]\n    shift words\n"
            "    ((CURRENT--))\n    case $command in\n";
        for (const ToolForm& form : document.forms) {
            script += "        " + std::string(form.lead.substr(form.lead.find(' ') + 1)) +
                      ") _arguments -s -S $" + function + "_" + std::to_string(form.form) + " ;;\n";
        }
        script += "    esac\n}\n";
    }
    return script + "compdef " + function + " " + std::string(document.tool) + "\n";
}

std::string Fish(const ToolDocument& document, std::span<const OptionInfo* const> options) {
    std::string script = "# fish completion for " + std::string(document.tool) + ", written by " +
                         std::string(document.tool) + " --generate fish\n";
    const std::string lead = "complete -c " + std::string(document.tool);
    if (document.commands) {
        for (const ToolForm& form : document.forms) {
            // -n __fish_use_subcommand offers the commands only until one is given; -f keeps file
            // names out of that list.
            script += lead + " -n __fish_use_subcommand -f -a " +
                      std::string(form.lead.substr(form.lead.find(' ') + 1)) + "\n";
        }
    }
    for (const OptionInfo* option : options) {
        std::string line = lead;
        if (document.commands && option->forms != ~0u) {
            std::string commands;
            for (const ToolForm& form : document.forms) {
                if (option->forms & form.form)
                    (commands += ' ') += form.lead.substr(form.lead.find(' ') + 1);
            }
            line += " -n '__fish_seen_subcommand_from" + commands + "'";
        }
        // --database with -d becomes "-l database -s d": the dashes are dropped, since fish's -l
        // and -s take bare names.
        line += " -l " + std::string(option->name.substr(2));
        if (!option->alias.empty()) line += " -s " + std::string(option->alias.substr(1));
        const std::string choices = ChoicesOf(document, *option);
        if (!choices.empty()) {
            // -x requires an argument and offers no files; -r -F requires one and offers files.
            line += " -x -a '" + std::string(choices) + "'";
        } else if (TakesPath(*option)) {
            line += " -r -F";
        } else if (!option->argument.empty()) {
            line += " -x";
        }
        std::string help;
        for (char c : ShortHelp(*option)) help += c == '\'' ? '"' : c;
        script += line + " -d '" + help + "'\n";
    }
    return script;
}

}  // namespace

std::string Generated(std::string_view kind, const ToolDocument& document,
                      std::span<const OptionInfo* const> options) {
    // An unknown kind is a UsageFault, which RunTool reports with status 2.
    if (kind == "man") return ManualPage(document, options);
    if (kind == "bash") return Bash(document, options);
    if (kind == "zsh") return Zsh(document, options);
    if (kind == "fish") return Fish(document, options);
    throw UsageFault("--generate writes " + std::string(kGeneratedKinds) + ", not '" +
                     std::string(kind) + "'");
}

}  // namespace zelk::tool
