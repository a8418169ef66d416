/*
 * Maps encoding names to Encoding values and decodes bytes in those encodings to UTF-8. One table
 * gives each encoding its listed name and, for the Chinese legacy encodings, the system code page.
 * Names are compared after folding case and dropping '-' and '_'. DecodeText checks UTF-8 in
 * place, decodes UTF-16 here, and hands the other encodings to the platform's strict code-page
 * conversion; every path reports the byte offset where reading failed.
 */
#include "base/TextEncodings.h"

#include <algorithm>
#include <cctype>

#include "base/Unicode.h"
#include "platform/NativeCodePage.h"

namespace zelk::base {

namespace {

struct Named {
    Encoding encoding;
    std::string_view name;
    platform::CodePage codePage;  // for the system's conversion; 0 for Unicode
};
constexpr Named kEncodings[] = {
    {Encoding::Utf8, "UTF-8", 0},       {Encoding::Utf16Le, "UTF-16LE", 0},
    {Encoding::Utf16Be, "UTF-16BE", 0}, {Encoding::Gb18030, "GB18030", 54936},
    {Encoding::Gbk, "GBK", 936},        {Encoding::Big5, "BIG5", 950},
};

// 'utf_16le', 'Utf-16LE' and 'UTF16LE' all fold to 'UTF16LE'.
std::string Folded(std::string_view name) {
    std::string folded;
    for (char c : name)
        if (c != '-' && c != '_')
            folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return folded;
}

// Every Encoding enumerator has a row in kEncodings, so the search always finds one.
const Named& Find(Encoding encoding) {
    return *std::find_if(std::begin(kEncodings), std::end(kEncodings),
                         [&](const Named& named) { return named.encoding == encoding; });
}

std::optional<std::string> DecodeUtf16(std::string_view bytes, bool bigEndian,
                                       std::size_t& badOffset) {
    // Five bytes, say, fail at offset 4.
    if (bytes.size() % 2 != 0) {
        badOffset = bytes.size() - 1;  // half a code unit at the end
        return std::nullopt;
    }
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // Little-endian bytes 0x34 0x12 give the unit 0x1234; big-endian reads the pair the other
        // way round.
        units += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    // A lone surrogate is no character of any text.
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // The offset counts bytes of the input, two per unit.
            badOffset = 2 * i;
            return std::nullopt;
        }
    }
    // This check comes after the surrogate check, and only a mark in the chosen byte order reads
    // as U+FEFF and is dropped; a mark in the other order reads as U+FFFE and stays.
    if (!units.empty() && units.front() == 0xFEFF) units.erase(0, 1);
    return Utf16ToUtf8(units);
}

}  // namespace

std::optional<Encoding> EncodingNamed(std::string_view name) {
    const std::string folded = Folded(name);
    for (const Named& named : kEncodings)
        if (Folded(named.name) == folded) return named.encoding;
    // CP936 is accepted as a further name for GBK, but EncodingNames does not list it.
    if (folded == "CP936") return Encoding::Gbk;
    return std::nullopt;
}

std::string_view NameOf(Encoding encoding) {
    return Find(encoding).name;
}

std::string EncodingNames() {
    std::string names;
    // Gives 'UTF-8, UTF-16LE, UTF-16BE, GB18030, GBK, BIG5'.
    for (const Named& named : kEncodings) (names += names.empty() ? "" : ", ") += named.name;
    return names;
}

std::optional<std::pair<Encoding, std::size_t>> ByteOrderMarkOf(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::pair(Encoding::Utf8, std::size_t{3});
    if (bytes.starts_with("\xFF\xFE")) return std::pair(Encoding::Utf16Le, std::size_t{2});
    if (bytes.starts_with("\xFE\xFF")) return std::pair(Encoding::Utf16Be, std::size_t{2});
    return std::nullopt;
}

std::optional<std::string> DecodeText(std::string_view bytes, Encoding encoding,
                                      std::size_t& badOffset) {
    switch (encoding) {
        case Encoding::Utf8: {
            const std::size_t at = FirstInvalidUtf8(bytes);
            if (at != std::string_view::npos) {
                badOffset = at;
                return std::nullopt;
            }
            // The whole input, mark included, is checked first, so badOffset counts from the
            // input's first byte.
            return std::string(bytes.starts_with("\xEF\xBB\xBF") ? bytes.substr(3) : bytes);
        }
        case Encoding::Utf16Le:
        case Encoding::Utf16Be:
            return DecodeUtf16(bytes, encoding == Encoding::Utf16Be, badOffset);
        default: {
            std::u16string text;
            if (const auto bad =
                    platform::CodePageToUtf16Strict(bytes, Find(encoding).codePage, text)) {
                badOffset = *bad;
                return std::nullopt;
            }
            return Utf16ToUtf8(text);
        }
    }
}

}  // namespace zelk::base
