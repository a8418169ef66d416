// The UTF-8 and UTF-16 conversions every tool's input and output go
// through, on text long enough to cross the blocks they write in, against
// a reading of one code point at a time.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "base/Unicode.h"

namespace zelk::base {
namespace {

// One code point at a time, as the conversions are specified.
std::u16string ReadOneAtATime(std::string_view text, InvalidBytes invalid) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t length = DecodeUtf8(text, i, cp);
        if (length == 0) {
            out += invalid == InvalidBytes::Escaped
                       ? static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(text[i]))
                       : u'\uFFFD';
            ++i;
        } else {
            AppendUtf16(out, cp);
            i += length;
        }
    }
    return out;
}

// Text of every kind of sequence, valid and not, at every offset from the
// blocks' edges: ASCII, two, three and four bytes, stray continuation
// bytes, cut sequences, surrogates and overlong forms.
std::string MixedText(std::size_t count, unsigned seed) {
    const std::string pieces[] = {
        "a",    "\n",       "\xC3\xA9",     "\xE5\xA5\xBD", "\xF0\xA0\x80\x80", "\xFF",
        "\x80", "\xE5\xA5", "\xED\xA0\x80", "\xC0\xAF",     "\xF4\x90\x80\x80"};
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < count) text += pieces[random() % std::size(pieces)];
    return text;
}

TEST(UnicodeTest, LongTextConvertsAsOneCodePointAtATime) {
    for (unsigned seed = 1; seed <= 8; ++seed) {
        const std::string text = MixedText(40000 + seed * 7, seed);
        for (InvalidBytes invalid : {InvalidBytes::Replaced, InvalidBytes::Escaped}) {
            const std::u16string wide = Utf8ToUtf16(text, invalid);
            EXPECT_EQ(wide, ReadOneAtATime(text, invalid)) << seed;
        }
        // Escaped, the bytes come back as they were, whatever they are.
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(text, InvalidBytes::Escaped), InvalidBytes::Escaped),
                  text)
            << seed;
        std::size_t first = std::string_view::npos;
        for (std::size_t i = 0; i < text.size();) {
            char32_t cp;
            const std::size_t length = DecodeUtf8(text, i, cp);
            if (length == 0) {
                first = i;
                break;
            }
            i += length;
        }
        EXPECT_EQ(FirstInvalidUtf8(text), first) << seed;
        // Appended after what is there, with the first such byte found on
        // the way.
        std::u16string appended = u"前";
        EXPECT_EQ(AppendUtf8AsUtf16(text, appended, InvalidBytes::Escaped), first) << seed;
        EXPECT_EQ(appended, u"前" + ReadOneAtATime(text, InvalidBytes::Escaped)) << seed;
    }
    std::u16string valid;
    EXPECT_EQ(AppendUtf8AsUtf16("好的 ok 𠮷", valid, InvalidBytes::Escaped),
              std::string_view::npos);
}

TEST(UnicodeTest, Utf16OfEveryKindBecomesUtf8AcrossBlocks) {
    std::u16string text;
    std::string expected;
    // Supplementary characters land on every offset from the 8,192-byte
    // blocks' edges; a lone surrogate becomes "?".
    for (int i = 0; i < 6000; ++i) {
        text += u"a好\U00020000\xE9";
        expected += "a\xE5\xA5\xBD\xF0\xA0\x80\x80\xC3\xA9";
        if (i % 7 == 0) {
            text += static_cast<char16_t>(0xD800);
            expected += "?";
        }
    }
    EXPECT_EQ(Utf16ToUtf8(text), expected);
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)).size(), text.size());
}

}  // namespace
}  // namespace zelk::base
