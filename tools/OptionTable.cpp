/*
 * Lays out a tool's help text from its option table: usage lines with each option's synopsis, a
 * line of the options that stand alone, and a list of the options with their help wrapped at 80
 * columns. It also turns the --encoding name into an encoding. Widths are counted in terminal
 * columns, so Chinese text wraps as it shows.
 */
#include "tools/OptionTable.h"

#include <algorithm>

#include "base/Unicode.h"
#include "tools/ToolRun.h"

namespace zelk::tool {

namespace {

constexpr std::size_t kWidth = 80;

// The columns a text takes in a terminal: Chinese characters take two.
std::size_t Columns(std::string_view text) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t character = 0;
        const std::size_t length = base::DecodeUtf8(text, i, character);
        // Code points from U+2E80 up count two columns. A zero length counts one column and moves
        // on by one byte, so a malformed string still ends.
        columns += length > 0 && character >= 0x2E80 ? 2 : 1;
        i += length > 0 ? length : 1;
    }
    return columns;
}

// Words laid out in lines of kWidth at most: the first after a start of
// its own width, the others under indent.
std::string Wrapped(const std::vector<std::string>& words, std::size_t start, std::size_t indent) {
    std::string out;
    std::size_t column = start;
    bool first = true;
    for (const std::string& word : words) {
        const std::size_t width = Columns(word);
        // A word goes to a new line when it and its space would pass column 80. At column 75, a
        // word six wide gives 75+1+6 = 82, so it starts the next line at indent. A word wider than
        // the line is still put whole.
        if (!first && column + 1 + width > kWidth) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += width;
        first = false;
    }
    return out;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        // Runs of spaces give empty pieces, which are skipped, so "a  b" gives two words.
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string Synopsis(const OptionInfo& option) {
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a
    // literal added to a string made in place.
    std::string text = "[";
    text += option.name;
    if (!option.argument.empty()) (text += ' ') += option.argument;
    text += ']';
    if (option.repeatable) text += "...";
    return text;
}

}  // namespace

std::string UsageLine(std::span<const OptionInfo* const> options, unsigned form,
                      std::string_view lead, std::string_view operands, std::size_t at) {
    std::vector<std::string> words;
    const std::vector<std::string> named = Words(lead);
    for (const OptionInfo* option : options) {
        // Options of other forms and the ones that stand alone are left out. So are those the lead
        // already names, such as "--join" in "zelk-split --join".
        if (!(option->forms & form) || option->alone) continue;
        if (std::find(named.begin(), named.end(), option->name) != named.end()) continue;
        words.push_back(Synopsis(*option));
    }
    for (std::string& operand : Words(operands)) words.push_back(std::move(operand));
    // Later lines start under what follows the lead's first word. For the lead "zelk-split --join"
    // at 0, firstWord is 10, so continuation lines are indented 11, while the first line goes on
    // at 0+17+1 = 18. A lead with no space indents past its whole length.
    const std::size_t firstWord = std::min(lead.find(' '), lead.size());
    std::string line(lead);
    line += ' ';
    return line += Wrapped(words, at + Columns(lead) + 1, at + firstWord + 1);
}

std::string AloneLine(std::span<const OptionInfo* const> options, std::string_view tool) {
    std::string line(tool);
    std::string_view bar = " ";
    for (const OptionInfo* option : options) {
        if (!option->alone) continue;
        (line += bar) += option->name;
        if (!option->argument.empty()) (line += ' ') += option->argument;
        // The separator is one space before the first option and " | " between later ones, giving
        // "zelk-split --help | --version".
        bar = " | ";
    }
    return line;
}

std::optional<base::Encoding> EncodingOption(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    const std::optional<base::Encoding> encoding = base::EncodingNamed(*name);
    if (!encoding) {
        throw UsageFault("--encoding takes one of " + base::EncodingNames() + ", not '" + *name +
                         "'");
    }
    return encoding;
}

std::string OptionList(std::span<const OptionInfo* const> options) {
    constexpr std::size_t kHelpColumn = 24;
    std::string list;
    for (const OptionInfo* option : options) {
        if (option->help.empty()) continue;
        std::string head = "  ";
        if (!option->alias.empty()) (head += option->alias) += ", ";
        head += option->name;
        if (!option->argument.empty()) (head += ' ') += option->argument;
        // A head that would leave fewer than two spaces before column 24 gets a line of its own,
        // and its help starts on the next line at column 24. A shorter head is padded out to 24.
        if (head.size() + 2 > kHelpColumn) {
            (head += '\n').append(kHelpColumn, ' ');
        } else {
            head.append(kHelpColumn - head.size(), ' ');
        }
        list += head + Wrapped(Words(option->help), kHelpColumn, kHelpColumn) + "\n";
    }
    return list;
}

}  // namespace zelk::tool
