#include "base/Unicode.h"

#include <bit>
#include <cstdint>
#include <cstring>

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

// The code point of a well-formed sequence of one or three bytes (ASCII,
// and nearly every Chinese character) in the four bytes word, read from the
// text little-endian; 0 for anything else. One load a character, and no
// bounds checked but the four bytes': the conversions' loops are most of it.
[[gnu::always_inline]] inline char32_t OneOrThreeBytes(std::uint32_t word) {
    if ((word & 0x80) == 0) return word & 0x7F;
    if ((word & 0xC0C0F0u) != 0x8080E0u) return 0;
    const char32_t cp = (word & 0x0Fu) << 12 | (word & 0x3F00u) >> 2 | (word & 0x3F0000u) >> 16;
    return cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF) ? cp : 0;
}

// The four bytes from p, the first the lowest, whatever the machine's order.
[[gnu::always_inline]] inline std::uint32_t FourBytes(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, 4);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
    return word;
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

// Writes the UTF-16 of the character at text[i] (any sequence, or a byte
// that is none) at out; gives how many bytes it read, and records the first
// byte that is no part of UTF-8 in firstInvalid.
std::size_t DecodeOne(std::string_view text, std::size_t i, char16_t*& out, InvalidBytes invalid,
                      std::size_t& firstInvalid) {
    char32_t cp;
    const std::size_t length = DecodeUtf8(text, i, cp);
    if (length == 0) {
        // Only bytes from 0x80 on can be no part of UTF-8.
        if (firstInvalid == std::string_view::npos) firstInvalid = i;
        *out++ = invalid == InvalidBytes::Escaped
                     ? static_cast<char16_t>(kEscapedByteBase + static_cast<unsigned char>(text[i]))
                     : kReplacementCharacter;
        return 1;
    }
    if (cp < 0x10000) {
        *out++ = static_cast<char16_t>(cp);
    } else {
        cp -= 0x10000;
        *out++ = static_cast<char16_t>(0xD800 + (cp >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    }
    return length;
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
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            i += AsciiRun(text, i);
            continue;
        }
        if (i + 4 <= text.size() && OneOrThreeBytes(FourBytes(text.data() + i)) != 0) {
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

std::size_t AppendUtf8AsUtf16(std::string_view text, std::u16string& out, InvalidBytes invalid) {
    // No byte makes more than one code unit (a four-byte sequence makes two):
    // the room is made once and the units written straight into it.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char16_t* next = out.data() + start;
    std::size_t firstInvalid = std::string_view::npos;
    std::size_t i = 0;
    while (i + 4 <= text.size()) {
        const std::uint32_t word = FourBytes(text.data() + i);
        if ((word & 0x80808080u) == 0) {
            next[0] = static_cast<char16_t>(word & 0xFF);
            next[1] = static_cast<char16_t>(word >> 8 & 0xFF);
            next[2] = static_cast<char16_t>(word >> 16 & 0xFF);
            next[3] = static_cast<char16_t>(word >> 24);
            next += 4;
            i += 4;
        } else if (const char32_t cp = OneOrThreeBytes(word)) {
            *next++ = static_cast<char16_t>(cp);
            i += cp < 0x80 ? 1 : 3;
        } else {
            i += DecodeOne(text, i, next, invalid, firstInvalid);
        }
    }
    while (i < text.size()) i += DecodeOne(text, i, next, invalid, firstInvalid);
    out.resize(static_cast<std::size_t>(next - out.data()));
    return firstInvalid;
}

std::u16string Utf8ToUtf16(std::string_view text, InvalidBytes invalid) {
    std::u16string out;
    AppendUtf8AsUtf16(text, out, invalid);
    return out;
}

void AppendUtf16AsUtf8(std::u16string_view text, std::string& out, InvalidBytes invalid) {
    // No unit makes more than three bytes (a surrogate pair makes four), and
    // one more is room for the fourth byte of a three-byte sequence, which is
    // stored as a word: the room is made once and written straight into.
    const std::size_t start = out.size();
    out.resize(start + text.size() * 3 + 1);
    char* next = out.data() + start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            *next++ = static_cast<char>(unit);
        } else if (unit >= 0x800 && !IsHighSurrogate(unit) && !IsLowSurrogate(unit)) {
            const std::uint32_t word = (0xE0u | unit >> 12) | (0x80u | (unit >> 6 & 0x3Fu)) << 8 |
                                       (0x80u | (unit & 0x3Fu)) << 16;
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(next, &word, 4);
                next += 3;
            } else {
                next = WriteUtf8(next, unit);
            }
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
    out.resize(static_cast<std::size_t>(next - out.data()));
}

std::string Utf16ToUtf8(std::u16string_view text, InvalidBytes invalid) {
    std::string out;
    AppendUtf16AsUtf8(text, out, invalid);
    return out;
}

}  // namespace zelk::base
