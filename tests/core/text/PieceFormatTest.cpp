/*
 * Checks how each character's piece is written into WrittenText: as it is, or with a separator
 * standing only between neighbouring Chinese pieces, or through a mark template filled with the
 * character and its piece. AppendKept writes markup characters as they stand and leaves no
 * separator at their edges, and Restart forgets the previous piece. The format also reports a
 * separator in the text itself, standing between Chinese pieces, that would read back like one it
 * wrote. Put hands pieces over as the walk does, with readable memory past the piece's end.
 */
#include <gtest/gtest.h>

#include "text/PieceFormat.h"

namespace zelk::text {
namespace {

// Appends a piece as the walk hands it over: readable kPieceReadAhead units
// from its start, whatever its length.
void Put(PieceFormat& format, std::u16string_view character, std::u16string_view piece,
         WrittenText& out) {
    std::u16string readable(piece);
    // The padding makes the kPieceReadAhead units past the piece's end readable, as the walk's
    // buffers are, while the view passed on still has only the piece's length.
    readable.resize(piece.size() + kPieceReadAhead, u'?');
    format.Append(character, std::u16string_view(readable).substr(0, piece.size()), out);
}

// (character, piece) pairs through a format.
std::u16string Write(PieceFormat format,
                     const std::vector<std::pair<std::u16string, std::u16string>>& pieces) {
    WrittenText out;
    for (const auto& [character, piece] : pieces) Put(format, character, piece, out);
    return std::u16string(out.view());
}

// The pairs are a split character, a full-width comma written as itself, 空 with an empty piece, a
// line break, a character beyond the BMP and an ASCII letter.
const std::vector<std::pair<std::u16string, std::u16string>> kLine = {
    {u"请", u"讠青"}, {u"，", u"，"},   {u"空", u""}, {u"好", u"女子"},
    {u"\n", u"\n"},   {u"𠮷", u"士口"}, {u"a", u"a"}};

TEST(PieceFormatTest, PlainWritesThePiecesAsTheyAre) {
    EXPECT_EQ(Write({std::nullopt, std::nullopt}, kLine), u"讠青，女子\n士口a");
}

// Each character of text with its piece from a small dictionary.
std::vector<std::pair<std::u16string, std::u16string>> Pieces(std::u16string_view text) {
    // Each UTF-16 unit is taken as one character, which holds for the BMP-only text these tests
    // use. A unit not in the dictionary is its own piece.
    const std::vector<std::pair<std::u16string, std::u16string>> dictionary = {
        {u"好", u"女子"}, {u"的", u"白勺"}, {u"空", u""}, {u"!", u"丨丶"}};
    std::vector<std::pair<std::u16string, std::u16string>> pieces;
    for (char16_t c : text) {
        std::u16string piece(1, c);
        for (const auto& [key, value] : dictionary)
            if (key == piece) piece = value;
        pieces.emplace_back(std::u16string(1, c), piece);
    }
    return pieces;
}

TEST(PieceFormatTest, SeparatorStandsBetweenNeighbouringChinesePiecesOnly) {
    // No two Chinese pieces in kLine are neighbours, because the comma, the empty piece, the line
    // break and the letter stand between them, so nothing changes.
    EXPECT_EQ(Write({u" ", std::nullopt}, kLine), u"讠青，女子\n士口a");
    EXPECT_EQ(Write({u" ", std::nullopt}, Pieces(u"第 1 章 好的 Debian 11")),
              u"第 1 章 女子 白勺 Debian 11");
    // Chinese characters left whole are pieces too; a split sign is one.
    EXPECT_EQ(Write({u"|", std::nullopt}, Pieces(u"人好空的人!a")), u"人|女子|白勺|人|丨丶a");
    // An empty separator writes the same as none.
    EXPECT_EQ(Write({u"", std::nullopt}, kLine), u"讠青，女子\n士口a");
}

TEST(PieceFormatTest, SeparatorOfTheTextBetweenChinesePiecesIsReported) {
    const auto ambiguous = [](std::u16string_view separator, std::u16string_view text) {
        PieceFormat format(std::u16string(separator), std::nullopt);
        WrittenText out;
        for (const auto& [character, piece] : Pieces(text)) Put(format, character, piece, out);
        return format.SawAmbiguousSeparator();
    };
    // Once split, "好 的" writes 女子 白勺, which reads back as if the blank were the format's own
    // separator.
    EXPECT_TRUE(ambiguous(u" ", u"好 的"));  // reads back as 好的
    EXPECT_TRUE(ambiguous(u"--", u"人--人"));
    // Neither blank stands directly between two Chinese pieces.
    EXPECT_FALSE(ambiguous(u" ", u"好  的"));  // two blanks: neither sits between Chinese
    EXPECT_FALSE(ambiguous(u" ", u"好 1 的"));
    EXPECT_FALSE(ambiguous(u" ", u"好\n 的"));
    EXPECT_FALSE(ambiguous(u"|", u"好 的"));
    EXPECT_FALSE(ambiguous(u" ", u"好的人"));  // only separators the split wrote
}

TEST(PieceFormatTest, MarkWritesSplitCharactersInTheFormatAndOthersPlain) {
    // Only split characters take the mark. The comma, the line break and the letter are written
    // plain, and 空 with its empty piece writes nothing.
    EXPECT_EQ(Write({std::nullopt, u"{c}({p})"}, kLine), u"请(讠青)，好(女子)\n𠮷(士口)a");
    // Placeholders other than {c} and {p}, and an unclosed {c, are written literally.
    EXPECT_EQ(Write({u"/", u"[{p}]{x}{c"}, {{u"好", u"女子"}, {u"林", u"木木"}}),
              u"[女子]{x}{c/[木木]{x}{c");
    // Both together: the whole 人 is written plain, and the separator still stands between Chinese
    // pieces.
    EXPECT_EQ(Write({u" ", u"{c}({p})"}, Pieces(u"人好的")), u"人 好(女子) 的(白勺)");
}

TEST(PieceFormatTest, KeptCharactersStandWithNoSeparatorAtTheirEdges) {
    PieceFormat format(u" ", u"{c}({p})");
    WrittenText out;
    Put(format, u"好", u"女子", out);
    for (const char16_t c : std::u16string_view(u"#好 的#"))
        format.AppendKept(std::u16string(1, c), out);
    Put(format, u"好", u"女子", out);
    Put(format, u"好", u"女子", out);
    for (const char16_t c : std::u16string_view(u"[好]"))
        format.AppendKept(std::u16string(1, c), out);
    Put(format, u" ", u" ", out);
    Put(format, u"好", u"女子", out);
    // The kept run touches the pieces on both sides with no separator. The one blank between the
    // two 好 pieces is the format's, and the blank before the last one is the blank piece itself.
    EXPECT_EQ(out.view(), u"好(女子)#好 的#好(女子) 好(女子)[好] 好(女子)");
    EXPECT_FALSE(format.SawAmbiguousSeparator())
        << "blanks inside kept text and after it are read as they stand";
}

TEST(PieceFormatTest, AKeptLineBreakEndsTheLineInEveryForm) {
    for (const std::optional<std::u16string>& separator :
         {std::optional<std::u16string>(), std::optional<std::u16string>(u" ")}) {
        PieceFormat format(separator, std::nullopt);
        WrittenText out;
        Put(format, u"好", u"女子", out);
        // Kept, it is no piece of the walk's: only its own unit is read.
        const std::u16string lineBreak = u"\n";
        // The line break is handed over without padding, so the format may read only its one unit.
        format.AppendKept(lineBreak, out);
        Put(format, u"好", u"女子", out);
        // With or without a separator, none is written around the kept line break.
        EXPECT_EQ(out.view(), u"女子\n女子");
    }
}

TEST(PieceFormatTest, RestartForgetsThePreviousPiece) {
    PieceFormat format(u" ", std::nullopt);
    WrittenText out;
    Put(format, u"好", u"女子", out);
    format.Restart();
    Put(format, u"林", u"木木", out);
    // After Restart, 木木 has no previous piece, so no separator comes before it.
    EXPECT_EQ(out.view(), u"女子木木");
}

}  // namespace
}  // namespace zelk::text
