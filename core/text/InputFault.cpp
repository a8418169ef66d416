/*
 * Gives each FaultCode its name and an English description that names no command line, from one
 * table kept in the order of the codes and checked for it at compile time. Description picks a
 * code's row, PlacedText fills in the text at fault and the place, and EnglishText joins the two.
 * InputFault keeps the code, source, line and text, and carries that English as what().
 */
#include "text/InputFault.h"

#include "platform/CodeTable.h"

namespace zelk::text {

namespace {

// Each code once: its name, by which other languages word it, and its
// English, which names no command line (the tools word the faults of their
// options themselves).
struct CodeText {
    FaultCode code;
    const char* name;
    const char* description;
};

// Row i must hold the code whose value is i; the static_assert below stops the build when a row is
// missing or out of place.
constexpr CodeText kCodeTexts[] = {
    {FaultCode::CarriageReturnLineEnds, "CarriageReturnLineEnds",
     "the line ends are carriage returns alone; save the file with line feeds (LF or CR LF)"},
    {FaultCode::CarriageReturnInKey, "CarriageReturnInKey",
     "the key holds a carriage return (write one in a field as \\r)"},
    {FaultCode::CarriageReturnInReplacement, "CarriageReturnInReplacement",
     "the replacement holds a carriage return (write one in a field as \\r)"},
    {FaultCode::LineNotUtf8, "LineNotUtf8", "the line is not valid UTF-8"},
    {FaultCode::LineWithNul, "LineWithNul",
     "the line holds a NUL byte, which no text file does (save the file as UTF-8)"},
    {FaultCode::NoTab, "NoTab", "no tab between key and replacement"},
    {FaultCode::MoreThanTwoFields, "MoreThanTwoFields",
     "more than two fields (write a tab in a field as \\t)"},
    {FaultCode::UnknownEscapeInKey, "UnknownEscapeInKey", "unknown escape in the key"},
    {FaultCode::UnknownEscapeInReplacement, "UnknownEscapeInReplacement",
     "unknown escape in the replacement"},
    {FaultCode::EmptyKey, "EmptyKey", "empty key"},
    {FaultCode::MarkWithoutPlaceholder, "MarkWithoutPlaceholder",
     "the mark format needs {c} or {p}"},
    {FaultCode::SeparatorEmpty, "SeparatorEmpty",
     "reading back needs a separator that is not empty"},
    {FaultCode::SeparatorWithChinese, "SeparatorWithChinese",
     "reading back needs a separator without Chinese characters in it"},
    {FaultCode::SeparatorWithLineBreak, "SeparatorWithLineBreak",
     "reading back needs a separator without a line break in it"},
    {FaultCode::OnlyEmpty, "OnlyEmpty", "no word to split"},
    {FaultCode::OnlyNotUtf8, "OnlyNotUtf8", "the word is not valid UTF-8"},
    {FaultCode::OnlyWithoutChinese, "OnlyWithoutChinese", "the word '%s' has no Chinese character"},
    {FaultCode::OnlyBlankInWord, "OnlyBlankInWord",
     "the line '%s' has a blank or a byte-order mark inside a word"},
    {FaultCode::UnknownSet, "UnknownSet", "there is no dictionary set '%s' to choose"},
    {FaultCode::OnePerWordWithoutOnly, "OnePerWordWithoutOnly",
     "one character per word needs the words to split"},
};

static_assert(platform::RowsInCodeOrder(kCodeTexts, kFaultCodeCount),
              "one entry for each code, in the order of the codes");

const CodeText* TextOf(FaultCode code) {
    return platform::RowOfCode(kCodeTexts, code);
}

}  // namespace

const char* CodeName(FaultCode code) {
    const CodeText* text = TextOf(code);
    return text ? text->name : "Unknown";
}

std::string PlacedText(std::string_view description, const std::string& source, std::size_t line,
                       const std::string& text) {
    std::string placed(description);
    // Only the first "%s" takes the text. UnknownSet with "x" gives "there is no dictionary set
    // 'x' to choose", and a description without a "%s" ignores the text.
    if (const std::size_t at = placed.find("%s"); at != std::string::npos)
        placed.replace(at, 2, text);
    if (line > 0) return source + ":" + std::to_string(line) + ": " + placed;
    if (!source.empty()) return source + ": " + placed;
    return placed;
}

std::string_view Description(FaultCode code) {
    const CodeText* text = TextOf(code);
    // When no row is found for the code, this falls back to "unknown fault", as CodeName falls
    // back to "Unknown".
    return text ? text->description : "unknown fault";
}

std::string EnglishText(FaultCode code, const std::string& source, std::size_t line,
                        const std::string& text) {
    return PlacedText(Description(code), source, line, text);
}

// The base is initialized before the members, so EnglishText sees source and text before they are
// moved away.
InputFault::InputFault(FaultCode code, std::string source, std::size_t line, std::string text)
    : std::runtime_error(EnglishText(code, source, line, text)),
      code_(code),
      source_(std::move(source)),
      line_(line),
      text_(std::move(text)) {}

}  // namespace zelk::text
