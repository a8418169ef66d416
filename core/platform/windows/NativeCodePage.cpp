#include "platform/NativeCodePage.h"

#include <windows.h>

#include <algorithm>

namespace zelk::platform {

// The system's conversions, with the program's rules where they differ from
// them: a byte that starts no character becomes U+FFFD (the system gives a
// private-use character for 0xFF, "?" for a lead byte with nothing after),
// and a character the code page lacks becomes one "?" (the system writes two
// for a surrogate pair).

namespace {

constexpr char16_t kReplacementCharacter = 0xFFFD;

void RequireCodePage(CodePage codePage) {
    CPINFO info;
    if (!GetCPInfo(codePage, &info)) {
        throw CodePageUnavailable("Code page " + std::to_string(codePage) +
                                  " is not available on this system");
    }
}

}  // namespace

std::u16string CodePageToUtf16(std::string_view text, CodePage codePage) {
    RequireCodePage(codePage);
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            out += static_cast<char16_t>(byte);
            ++i;
            continue;
        }
        const int length = IsDBCSLeadByteEx(codePage, byte) && i + 1 < text.size() ? 2 : 1;
        wchar_t unit;
        const int converted =
            MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data() + i, length, &unit, 1);
        if (converted == 1 && !(unit >= 0xE000 && unit <= 0xF8FF && length == 1)) {
            out += static_cast<char16_t>(unit);
            i += length;
        } else {
            out += kReplacementCharacter;  // skip one byte that starts no character
            ++i;
        }
    }
    return out;
}

std::string Utf16ToCodePage(std::u16string_view text, CodePage codePage) {
    RequireCodePage(codePage);
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            out += static_cast<char>(unit);
            continue;
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            // No such code page holds a character outside the BMP: a pair is
            // one character, a lone surrogate one too.
            if (unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF)
                ++i;
            out += '?';
            continue;
        }
        char bytes[4];
        BOOL usedDefault = FALSE;
        const wchar_t wide = static_cast<wchar_t>(unit);
        const int length = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes,
                                               sizeof bytes, nullptr, &usedDefault);
        if (length <= 0 || usedDefault) {
            out += '?';
        } else {
            out.append(bytes, static_cast<std::size_t>(length));
        }
    }
    return out;
}

namespace {

// The length of the character that starts at i, by the code page's lead
// bytes: GB18030 has four-byte characters (a lead byte, then a digit), the
// others one or two bytes.
std::size_t CharacterLengthAt(std::string_view text, std::size_t i, CodePage codePage) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) return 1;
    if (codePage == 54936) {
        const bool four = i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
        return four ? 4 : 2;
    }
    return IsDBCSLeadByteEx(codePage, byte) ? 2 : 1;
}

// Appends the converted text; false when a byte starts no character.
bool Convert(std::string_view text, CodePage codePage, std::u16string& out) {
    if (text.empty()) return true;
    const int length = static_cast<int>(text.size());
    const int units =
        MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (units <= 0 && GetLastError() != ERROR_NO_UNICODE_TRANSLATION) {
        throw CodePageUnavailable("Code page " + std::to_string(codePage) +
                                  " is not available on this system");
    }
    if (units <= 0) return false;
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(units));
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), length,
                        reinterpret_cast<wchar_t*>(out.data() + at), units);
    return true;
}

}  // namespace

std::optional<std::size_t> CodePageToUtf16Strict(std::string_view text, CodePage codePage,
                                                 std::u16string& out) {
    // GB18030 is no code page of two bytes at most: GetCPInfo may refuse it.
    if (!IsValidCodePage(codePage)) {
        throw CodePageUnavailable("Code page " + std::to_string(codePage) +
                                  " is not available on this system");
    }
    const std::size_t before = out.size();
    if (Convert(text, codePage, out)) return std::nullopt;
    // The system names no place: the characters one by one find it.
    out.resize(before);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = std::min(CharacterLengthAt(text, i, codePage), text.size() - i);
        if (!Convert(text.substr(i, length), codePage, out)) return i;
        i += length;
    }
    return std::nullopt;
}

}  // namespace zelk::platform
