#include "base/Unicode.h"

namespace zelk::base {

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;
constexpr char16_t kEscapedByteBase = 0xDC00;

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

char32_t CodePointOf(std::u16string_view character) {
    if (StartsSurrogatePair(character, 0)) {
        return 0x10000 + ((character[0] - 0xD800u) << 10) + (character[1] - 0xDC00u);
    }
    return character.empty() ? 0 : character[0];
}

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
            ++i;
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
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp;
        const std::size_t length = DecodeUtf8(text, i, cp);
        if (length == 0) {
            // Only bytes from 0x80 on can be no part of UTF-8.
            out +=
                invalid == InvalidBytes::Escaped
                    ? static_cast<char16_t>(kEscapedByteBase + static_cast<unsigned char>(text[i]))
                    : kReplacementCharacter;
            ++i;
        } else {
            AppendUtf16(out, cp);
            i += length;
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text, InvalidBytes invalid) {
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (StartsSurrogatePair(text, i)) {
            AppendUtf8(out, CodePointOf(text.substr(i, 2)));
            ++i;
        } else if (invalid == InvalidBytes::Escaped && unit >= kEscapedByteBase + 0x80 &&
                   unit <= kEscapedByteBase + 0xFF) {
            out += static_cast<char>(unit - kEscapedByteBase);
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            out += '?';  // a lone surrogate is no character
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace zelk::base
