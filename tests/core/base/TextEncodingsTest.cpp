// The encodings the tools read besides UTF-8: each by its names, the marks
// that tell UTF-8 and UTF-16, and the first byte an encoding cannot read,
// found where it is.
#include <gtest/gtest.h>

#include "base/TextEncodings.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zelk::base {
namespace {

// The offset starts at SIZE_MAX, so any value a test sees came from DecodeText; callers that only
// compare text pass no pointer.
std::optional<std::string> Decode(std::string_view bytes, Encoding encoding,
                                  std::size_t* bad = nullptr) {
    std::size_t at = SIZE_MAX;
    std::optional<std::string> text = DecodeText(bytes, encoding, at);
    if (bad) *bad = at;
    return text;
}

TEST(TextEncodingsTest, NamesInAnyCaseWithOrWithoutHyphens) {
    EXPECT_EQ(EncodingNamed("gbk"), Encoding::Gbk);
    EXPECT_EQ(EncodingNamed("CP936"), Encoding::Gbk);
    EXPECT_EQ(EncodingNamed("utf16le"), Encoding::Utf16Le);
    EXPECT_EQ(EncodingNamed("UTF-16BE"), Encoding::Utf16Be);
    EXPECT_EQ(EncodingNamed("Big5"), Encoding::Big5);
    EXPECT_EQ(EncodingNamed("gb18030"), Encoding::Gb18030);
    EXPECT_EQ(EncodingNamed("latin1"), std::nullopt);
    EXPECT_EQ(EncodingNamed("UTF-16"), std::nullopt) << "the byte order is named";
    EXPECT_EQ(NameOf(Encoding::Utf16Le), "UTF-16LE");
}

TEST(TextEncodingsTest, MarksTellUtf8AndUtf16) {
    EXPECT_EQ(ByteOrderMarkOf("\xEF\xBB\xBFx"), std::pair(Encoding::Utf8, std::size_t{3}));
    EXPECT_EQ(ByteOrderMarkOf("\xFF\xFEx"), std::pair(Encoding::Utf16Le, std::size_t{2}));
    EXPECT_EQ(ByteOrderMarkOf("\xFE\xFFx"), std::pair(Encoding::Utf16Be, std::size_t{2}));
    // A lone 0xFF is one byte short of the two-byte little-endian mark, so no mark is reported.
    EXPECT_EQ(ByteOrderMarkOf("\xFF"), std::nullopt);
    EXPECT_EQ(ByteOrderMarkOf("plain"), std::nullopt);
}

TEST(TextEncodingsTest, Utf16InBothOrdersWithPairsAndItsMarkDropped) {
    using namespace std::string_literals;
    // The leading mark yields no character, and the surrogate pair in the last four bytes decodes
    // as one code point.
    EXPECT_EQ(Decode("\xFF\xFE\xF7\x8B\x3D\xD8\x00\xDE"s, Encoding::Utf16Le), "请😀");
    EXPECT_EQ(Decode("\x8B\xF7\x00\x0A"s, Encoding::Utf16Be), "请\n");
    std::size_t bad = 0;
    // Code units start at even offsets: the one at offset 2 is a high surrogate followed by an
    // ordinary unit, and the error is placed there, not at offset 4.
    EXPECT_EQ(Decode("\xF7\x8B\x00\xD8\x41\x00"s, Encoding::Utf16Le, &bad), std::nullopt);
    EXPECT_EQ(bad, 2u) << "a lone surrogate, at its own offset";
    EXPECT_EQ(Decode("\xF7\x8B\x41"s, Encoding::Utf16Le, &bad), std::nullopt);
    EXPECT_EQ(bad, 2u) << "half a code unit at the end";
}

TEST(TextEncodingsTest, Utf8KeepsTextAndNamesTheFirstBadByte) {
    EXPECT_EQ(Decode("\xEF\xBB\xBF好", Encoding::Utf8), "好");
    std::size_t bad = 0;
    EXPECT_EQ(Decode("好\xFF", Encoding::Utf8, &bad), std::nullopt);
    // The three-byte UTF-8 character fills offsets 0 to 2, so the stray byte is at 3.
    EXPECT_EQ(bad, 3u);
}

// The system's tables (iconv, or Windows' code pages).
TEST(TextEncodingsTest, ChineseCodePagesAndTheirFirstBadByte) {
    // The literal is split before each plain letter or digit so that the preceding hex escape does
    // not swallow it.
    EXPECT_EQ(Decode("\xC7\xEB\xC8\xC3"
                     "a",
                     Encoding::Gbk),
              "请让a");
    EXPECT_EQ(Decode("\xBD\xD0\xA4\xA4", Encoding::Big5), "請中") << "traditional characters";
    std::size_t bad = 0;
    EXPECT_EQ(Decode("ab\xC7\xEB\xFF\xC7\xEB", Encoding::Gbk, &bad), std::nullopt);
    // Two ASCII bytes and one two-byte character take offsets 0 to 3, so the undecodable byte is
    // at 4.
    EXPECT_EQ(bad, 4u);
    EXPECT_EQ(Decode("\xC7\xEB\xC7", Encoding::Gbk, &bad), std::nullopt);
    EXPECT_EQ(bad, 2u) << "a lead byte with nothing after it";
}

TEST(TextEncodingsTest, Gb18030HasCharactersOutsideTheBmpInFourBytes) {
#ifdef _WIN32
    // Windows has GB18030 as code page 54936; wine, which runs these tests
    // here, has not.
    if (!IsValidCodePage(54936)) GTEST_SKIP() << "no code page 54936 on this system (wine)";
#endif
    EXPECT_EQ(Decode("\xC7\xEB\x95"
                     "4\xB2"
                     "5",
                     Encoding::Gb18030),
              "请𠮷");
    std::size_t bad = 0;
    EXPECT_EQ(Decode("\xC7\xEB\x95"
                     "4\xFF",
                     Encoding::Gb18030, &bad),
              std::nullopt);
    // The error points at offset 2, where the broken four-byte sequence begins, not at the bad
    // byte two further on.
    EXPECT_EQ(bad, 2u) << "a four-byte sequence broken off";
}

}  // namespace
}  // namespace zelk::base
