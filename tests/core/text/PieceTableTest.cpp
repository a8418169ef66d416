// The walk's table of pieces and the buffer it writes them into: pieces of
// every length, held in their entry or in the arena, and copied a word at a
// time, against plain strings.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/PieceTable.h"
#include "text/WrittenText.h"

namespace zelk::text {
namespace {

std::u16string PieceOfLength(std::size_t length, char16_t from) {
    std::u16string piece;
    for (std::size_t i = 0; i < length; ++i) piece += static_cast<char16_t>(from + i);
    return piece;
}

TEST(PieceTableTest, GivesEachCodePointsPieceWhateverItsLengthAndWhereItLies) {
    PieceTable table;
    std::vector<std::pair<char32_t, std::u16string>> held;
    const char32_t codePoints[] = {U'a', U'好', 0x4E00, 0x9FFF, 0xFFFF, 0x20000, 0x10FFFF, 0};
    for (std::size_t i = 0; i < std::size(codePoints); ++i) {
        // Empty, in the entry (up to three units), in the arena, and longer
        // than a 16-bit length.
        const std::size_t length = i == 6 ? 70000 : i;
        held.emplace_back(codePoints[i], PieceOfLength(length, u'一'));
        EXPECT_EQ(table.Add(codePoints[i], held.back().second), held.back().second);
    }
    EXPECT_EQ(table.size(), std::size(codePoints));
    for (const auto& [codePoint, piece] : held) {
        std::u16string_view found;
        ASSERT_TRUE(table.Find(codePoint, found)) << static_cast<std::uint32_t>(codePoint);
        EXPECT_EQ(found, piece);
    }
    std::u16string_view found;
    EXPECT_FALSE(table.Find(U'b', found));     // a page made, its entry not
    EXPECT_FALSE(table.Find(0x3400, found));   // no page
    EXPECT_FALSE(table.Find(0x20001, found));  // beyond the BMP
    // Replaced, from the arena into the entry and back.
    table.Add(0x4E00, u"女子");
    table.Add(U'好', u"女子女子女");
    ASSERT_TRUE(table.Find(0x4E00, found));
    EXPECT_EQ(found, u"女子");
    ASSERT_TRUE(table.Find(U'好', found));
    EXPECT_EQ(found, u"女子女子女");
    EXPECT_EQ(table.size(), std::size(codePoints));
    table.Clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_FALSE(table.Find(U'a', found));
}

TEST(PieceTableTest, PiecesCopiedAWordAtATimeWriteExactlyTheirUnits) {
    // The table's pieces, as the walk hands them over, between long texts
    // that make the buffer grow, against one string.
    PieceTable table;
    for (char32_t c = 0; c < 64; ++c) table.Add(0x4E00 + c, PieceOfLength(c % 7, u'人'));
    std::mt19937 random(41);
    WrittenText written;
    std::u16string expected;
    for (int i = 0; i < 20000; ++i) {
        if (random() % 500 == 0) {
            const std::u16string text = PieceOfLength(random() % 3000, u'a');
            written += text;
            expected += text;
            continue;
        }
        std::u16string_view piece;
        ASSERT_TRUE(table.Find(0x4E00 + random() % 64, piece));
        written.AppendPiece(piece);
        expected += piece;
        if (random() % 4000 == 0) {
            ASSERT_EQ(written.view(), expected);
            written.clear();
            expected.clear();
        }
    }
    EXPECT_EQ(written.view(), expected);
}

}  // namespace
}  // namespace zelk::text
