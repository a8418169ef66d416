#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelk::text {

// The faults the engine finds in what it is given. Each way into the
// program words them in its own language from the code; what() is English
// that names no command line.
enum class FaultCode {
    // A dictionary file, at a line:
    CarriageReturnLineEnds,  // line ends of carriage returns alone
    CarriageReturnInKey,     // a bare carriage return in a field of a file with line feeds
    CarriageReturnInReplacement,
    LineNotUtf8,
    LineWithNul,  // a NUL byte: no text file (one in UTF-16, say)
    NoTab,        // no tab between key and replacement
    MoreThanTwoFields,
    UnknownEscapeInKey,
    UnknownEscapeInReplacement,
    EmptyKey,
    // The output forms:
    MarkWithoutPlaceholder,  // a mark format with neither {c} nor {p}
    SeparatorEmpty,          // reading back needs a separator that is not empty
    SeparatorWithChinese,    // nor one with Chinese writing in it
    SeparatorWithLineBreak,  // nor one with a line break, which ends every line's reading
    // The words a split is limited to (--only):
    OnlyEmpty,           // no word at all
    OnlyNotUtf8,         // a line of a word list that is no UTF-8
    OnlyWithoutChinese,  // a word with no Chinese character in it
    OnlyBlankInWord,     // a line of a word list with a blank or a byte-order mark inside
    // A split's choices together:
    UnknownSet,             // a set to choose that the manifest does not name
    OnePerWordWithoutOnly,  // one character per word, with no words to split
};
inline constexpr int kFaultCodeCount = static_cast<int>(FaultCode::OnePerWordWithoutOnly) + 1;

class InputFault : public std::runtime_error {
  public:
    // source: what the caller named the input (a file); line: its line,
    // from 1, or 0 when the fault is in no file; text: what is at fault.
    InputFault(FaultCode code, std::string source = {}, std::size_t line = 0,
               std::string text = {});

    FaultCode code() const { return code_; }
    const std::string& source() const { return source_; }
    std::size_t line() const { return line_; }
    const std::string& text() const { return text_; }

  private:
    FaultCode code_;
    std::string source_;
    std::size_t line_;
    std::string text_;
};

// A fault's description (with %s where the text at fault goes), placed:
// "SOURCE:LINE: " in front when it has a line, "SOURCE: " when it has only
// a source.
std::string PlacedText(std::string_view description, const std::string& source, std::size_t line,
                       const std::string& text = {});
// The fault's English description, with %s where the text at fault goes.
std::string_view Description(FaultCode code);
// The fault in English, placed.
std::string EnglishText(FaultCode code, const std::string& source, std::size_t line,
                        const std::string& text = {});
// The code's name ("NoTab"), by which other languages word it.
const char* CodeName(FaultCode code);

}  // namespace zelk::text
