#include <gtest/gtest.h>

#include "text/DictionaryTsv.h"
#include "text/InputFault.h"

namespace zelk::text {
namespace {

using base::DictionaryEntry;

std::string ErrorOf(std::string_view text) {
    try {
        ParseDictionaryTsv(text, "d.tsv");
    } catch (const InputFault& error) {
        return error.what();
    }
    return "<no error>";
}

TEST(DictionaryTsvTest, ReadsEntriesSkippingCommentsAndBlankLines) {
    const auto entries =
        ParseDictionaryTsv("\xEF\xBB\xBF# comment\n好\t女子\r\n\n空\t\n无\t\\N", "d");
    EXPECT_EQ(entries,
              (std::vector<DictionaryEntry>{{"好", "女子"}, {"空", ""}, {"无", std::nullopt}}));
}

TEST(DictionaryTsvTest, EveryTextSurvivesFormatAndParse) {
    const std::vector<DictionaryEntry> entries = {{"#", "hash"},
                                                  {"\\", "back\\slash"},
                                                  {"tab", "a\tb"},
                                                  {"lf", "a\nb\r"},
                                                  {" ", " lead "},
                                                  {"\\N", "\\N"},
                                                  {"null", std::nullopt},
                                                  {"'", "' or '1'='1"},
                                                  {std::string("n\0l", 3), std::string("\0", 1)}};
    EXPECT_EQ(ParseDictionaryTsv(FormatDictionaryTsv(entries), "d"), entries);
}

// A restore must give back every row as it was: a leading U+FEFF is no byte
// order mark of the file, and a blob stays a blob.
TEST(DictionaryTsvTest, EveryCellSurvivesFormatAndParse) {
    using base::CellKind;
    const std::string bom = "\xEF\xBB\xBF";
    const std::vector<DictionaryEntry> entries = {{bom + "好", "bomfirst"},
                                                  {"好", "女子"},
                                                  {bom, bom + "女"},
                                                  {"好", "blob key", CellKind::Blob},
                                                  {"#好",
                                                   std::string("\0\xFF"
                                                               "A",
                                                               3),
                                                   CellKind::Blob, CellKind::Blob},
                                                  {"空", "", CellKind::Text, CellKind::Blob}};
    const std::string tsv = FormatDictionaryTsv(entries);
    EXPECT_FALSE(tsv.starts_with(bom));
    EXPECT_EQ(ParseDictionaryTsv(tsv, "d"), entries);
    EXPECT_EQ(ParseDictionaryTsvSkippingFaults(tsv, "d").entries, entries);
    // A file's own byte order mark goes, the key's stays.
    EXPECT_EQ(ParseDictionaryTsv(bom + tsv, "d"), entries);
}

TEST(DictionaryTsvTest, FaultsNameTheLine) {
    EXPECT_EQ(ErrorOf("好\t女子\n坏"), "d.tsv:2: no tab between key and replacement");
    EXPECT_EQ(ErrorOf("\t女子"), "d.tsv:1: empty key");
    EXPECT_EQ(ErrorOf("a\tb\tc"), "d.tsv:1: more than two fields (write a tab in a field as \\t)");
    EXPECT_EQ(ErrorOf("a\t\\x"), "d.tsv:1: unknown escape in the replacement");
    EXPECT_EQ(ErrorOf("a\\\tb"), "d.tsv:1: unknown escape in the key");
    EXPECT_EQ(ErrorOf("# ok\n\xB2\xF0\t\xB9\xA6"), "d.tsv:2: the line is not valid UTF-8");
    EXPECT_EQ(ErrorOf("好\t女子\r林\t木木\r"),
              "d.tsv:1: the line ends are carriage returns alone; save the file with line feeds "
              "(LF or CR LF)");
}

// Each way into the program words a fault from its code, never from the
// English text: the code, the line and the line's text come with it.
TEST(DictionaryTsvTest, FaultsCarryTheirCodeLineAndText) {
    const auto faultOf = [](std::string_view text) {
        try {
            ParseDictionaryTsv(text, "d.tsv");
        } catch (const InputFault& error) {
            return std::tuple(error.code(), error.line(), error.text(), error.source());
        }
        return std::tuple(FaultCode::EmptyKey, std::size_t{0}, std::string("<no error>"),
                          std::string());
    };
    EXPECT_EQ(faultOf("好\t女子\n坏\n"),
              std::tuple(FaultCode::NoTab, 2u, std::string("坏"), std::string("d.tsv")));
    EXPECT_EQ(std::get<0>(faultOf("a\tb\tc")), FaultCode::MoreThanTwoFields);
    EXPECT_EQ(std::get<0>(faultOf("\\q\tb")), FaultCode::UnknownEscapeInKey);
    EXPECT_EQ(std::get<0>(faultOf("a\t\\q")), FaultCode::UnknownEscapeInReplacement);
    EXPECT_EQ(std::get<0>(faultOf("\tb")), FaultCode::EmptyKey);
    EXPECT_EQ(std::get<0>(faultOf("a\tb\rc\td")), FaultCode::CarriageReturnLineEnds);
    // In a file with line feeds, a bare carriage return is in a field.
    EXPECT_EQ(std::get<0>(faultOf("好\t女\r子\n")), FaultCode::CarriageReturnInReplacement);
    EXPECT_EQ(std::get<0>(faultOf("a\tb\n好\r\t女子\r\n")), FaultCode::CarriageReturnInKey);
    // A NUL byte as it is marks a file that is no text (UTF-16, a binary).
    EXPECT_EQ(std::get<0>(faultOf(std::string_view("a\tb\n\xFF\xFE\0", 8))),
              FaultCode::LineNotUtf8);
    EXPECT_EQ(
        faultOf(std::string_view("a\tb\nc\0\td", 8)),
        std::tuple(FaultCode::LineWithNul, 2u, std::string("c\0\td", 4), std::string("d.tsv")));
    // A line that is not UTF-8 is not handed on as text.
    EXPECT_EQ(faultOf("a\t\xFF"),
              std::tuple(FaultCode::LineNotUtf8, 1u, std::string(), std::string("d.tsv")));
}

TEST(DictionaryTsvTest, ReadingSkippingFaultsKeepsEveryGoodLine) {
    const DictionaryTsvReading reading = ParseDictionaryTsvSkippingFaults(
        "# comment\n好\t女子\n坏\n\xFF\t\n请\t讠青\r\n\t空\n", "kept");
    EXPECT_EQ(reading.entries,
              (std::vector<base::DictionaryEntry>{{"好", "女子"}, {"请", "讠青"}}));
    ASSERT_EQ(reading.faults.size(), 3u);
    EXPECT_EQ(reading.faults[0].code(), FaultCode::NoTab);
    EXPECT_EQ(reading.faults[0].line(), 3u);
    EXPECT_EQ(reading.faults[0].source(), "kept");
    EXPECT_EQ(reading.faults[1].code(), FaultCode::LineNotUtf8);
    EXPECT_EQ(reading.faults[1].line(), 4u);
    EXPECT_EQ(reading.faults[2].code(), FaultCode::EmptyKey);
    EXPECT_EQ(reading.faults[2].line(), 6u);
    // U+FEFF at the start of a later line is part of its key.
    EXPECT_EQ(ParseDictionaryTsvSkippingFaults("a\tb\n\xEF\xBB\xBF好\tc\n", "kept").entries,
              (std::vector<base::DictionaryEntry>{{"a", "b"}, {"\xEF\xBB\xBF好", "c"}}));
}

}  // namespace
}  // namespace zelk::text
