#include "base/Unicode.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

namespace zelk::base {

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;
constexpr char16_t kEscapedByteBase = 0xDC00;

// Writes the code point's UTF-8 bytes at out; gives the place after them.
[[gnu::always_inline]] inline char* WriteUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

// A well-formed three-byte sequence at text[i] (nearly every Chinese
// character): its code point, or 0 where the bytes there are anything else.
// Inlined into the conversions' loops, which it is the most of.
[[gnu::always_inline]] inline char32_t ThreeByteSequence(std::string_view text, std::size_t i) {
    if (i + 2 >= text.size()) return 0;
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto second = static_cast<unsigned char>(text[i + 1]);
    const auto third = static_cast<unsigned char>(text[i + 2]);
    if ((lead & 0xF0) != 0xE0 || (second & 0xC0) != 0x80 || (third & 0xC0) != 0x80) return 0;
    const char32_t cp = (lead & 0x0Fu) << 12 | (second & 0x3Fu) << 6 | (third & 0x3Fu);
    return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? cp : 0;
}

// The length of the run of ASCII bytes from text[i], eight at a time.
std::size_t AsciiRun(std::string_view text, std::size_t i) {
    const std::size_t start = i;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080u) break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
    return i - start;
}

}  // namespace

char32_t LastCodePoint(std::u16string_view text) {
    if (text.empty()) return 0;
    if (text.size() >= 2 && StartsSurrogatePair(text, text.size() - 2))
        return CodePointOf(text.substr(text.size() - 2));
    return text.back();
}

void AppendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
}

std::u16string CodePointToUtf16(char32_t cp) {
    std::u16string out;
    AppendUtf16(out, cp);
    return out;
}

std::size_t DecodeUtf8(std::string_view text, std::size_t i, char32_t& cp) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t length;
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return length;
}

std::size_t FirstInvalidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // Plain ASCII runs need no decoding.
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            i += AsciiRun(text, i);
            continue;
        }
        if (ThreeByteSequence(text, i) != 0) {
            i += 3;
            continue;
        }
        char32_t cp;
        const std::size_t length = DecodeUtf8(text, i, cp);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::u16string Utf8ToUtf16(std::string_view text, InvalidBytes invalid) {
    std::u16string out;
    out.reserve(text.size());
    // Written a block at a time: no call a unit, and no unit set twice.
    char16_t block[4096];
    std::size_t used = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (used + 2 > std::size(block)) out.append(block, std::exchange(used, 0));
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            block[used++] = lead;
            ++i;
            continue;
        }
        if (const char32_t three = ThreeByteSequence(text, i)) {
            block[used++] = static_cast<char16_t>(three);
            i += 3;
            continue;
        }
        char32_t cp;
        const std::size_t length = DecodeUtf8(text, i, cp);
        if (length == 0) {
            // Only bytes from 0x80 on can be no part of UTF-8.
            block[used++] = invalid == InvalidBytes::Escaped
                                ? static_cast<char16_t>(kEscapedByteBase + lead)
                                : kReplacementCharacter;
            ++i;
        } else if (cp < 0x10000) {
            block[used++] = static_cast<char16_t>(cp);
            i += length;
        } else {
            cp -= 0x10000;
            block[used++] = static_cast<char16_t>(0xD800 + (cp >> 10));
            block[used++] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
            i += length;
        }
    }
    out.append(block, used);
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text, InvalidBytes invalid) {
    std::string out;
    out.reserve(text.size() * 3);
    // Written a block at a time: no call a byte, and no byte set twice.
    char block[8192];
    char* next = block;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (next + 4 > std::end(block)) {
            out.append(block, next);
            next = block;
        }
        const char16_t unit = text[i];
        if (unit < 0x80) {
            *next++ = static_cast<char>(unit);
        } else if (StartsSurrogatePair(text, i)) {
            next = WriteUtf8(next, CodePointOf(text.substr(i, 2)));
            ++i;
        } else if (invalid == InvalidBytes::Escaped && unit >= kEscapedByteBase + 0x80 &&
                   unit <= kEscapedByteBase + 0xFF) {
            *next++ = static_cast<char>(unit - kEscapedByteBase);
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            *next++ = '?';  // a lone surrogate is no character
        } else {
            next = WriteUtf8(next, unit);
        }
    }
    out.append(block, next);
    return out;
}

}  // namespace zelk::base
