#include "text/DictionaryTsv.h"

#include "base/Unicode.h"
#include "text/InputFault.h"

namespace zelk::text {

using base::DictionaryEntry;

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes the escapes of one field; false on an unknown or cut-off escape.
bool Unescape(std::string_view field, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out += field[i];
            continue;
        }
        if (++i == field.size()) return false;
        switch (field[i]) {
            case '\\':
                out += '\\';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            case '#':
                out += '#';
                break;
            case 'x': {
                // A byte that is no part of UTF-8 text: two hex digits.
                if (i + 2 >= field.size()) return false;
                const int high = HexDigit(field[i + 1]);
                const int low = HexDigit(field[i + 2]);
                if (high < 0 || low < 0) return false;
                out += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

std::string Escape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        char32_t ignored;
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t length = base::DecodeUtf8(field, i, ignored);
            if (length == 0) {
                constexpr char kHex[] = "0123456789abcdef";
                const auto byte = static_cast<unsigned char>(c);
                out += "\\x";
                out += kHex[byte >> 4];
                out += kHex[byte & 15];
            } else {
                out.append(field.substr(i, length));
                i += length - 1;
            }
            continue;
        }
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::vector<DictionaryEntry> ParseDictionaryTsv(std::string_view text,
                                                std::string_view sourceName) {
    std::vector<DictionaryEntry> entries;
    std::size_t lineNumber = 0;
    std::string_view line;
    const auto fail = [&](FaultCode code) {
        throw InputFault(code, std::string(sourceName), lineNumber,
                         base::IsValidUtf8(line) ? std::string(line) : std::string());
    };
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // byte order mark
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\r') != std::string_view::npos) {
            // Export writes a carriage return in a field as \r: a bare one
            // is a line end of a file saved with carriage returns alone.
            fail(FaultCode::CarriageReturnLineEnds);
        }
        if (line.empty() || line.front() == '#') continue;
        if (!base::IsValidUtf8(line)) fail(FaultCode::LineNotUtf8);
        if (line.find('\0') != std::string_view::npos) fail(FaultCode::LineWithNul);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) fail(FaultCode::NoTab);
        const std::string_view rawKey = line.substr(0, tab);
        const std::string_view rawReplacement = line.substr(tab + 1);
        if (rawReplacement.find('\t') != std::string_view::npos) {
            fail(FaultCode::MoreThanTwoFields);
        }
        DictionaryEntry entry;
        if (!Unescape(rawKey, entry.key)) fail(FaultCode::UnknownEscapeInKey);
        if (entry.key.empty()) fail(FaultCode::EmptyKey);
        if (rawReplacement != "\\N") {
            std::string replacement;
            if (!Unescape(rawReplacement, replacement)) fail(FaultCode::UnknownEscapeInReplacement);
            entry.replacement = std::move(replacement);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

DictionaryTsvReading ParseDictionaryTsvSkippingFaults(std::string_view text,
                                                      std::string_view sourceName) {
    DictionaryTsvReading reading;
    for (std::size_t start = 0, line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        try {
            for (DictionaryEntry& entry : ParseDictionaryTsv(text.substr(start, end - start), ""))
                reading.entries.push_back(std::move(entry));
        } catch (const InputFault& fault) {
            reading.faults.emplace_back(fault.code(), std::string(sourceName), line, fault.text());
        }
        start = end;
    }
    return reading;
}

std::string FormatDictionaryTsv(const std::vector<DictionaryEntry>& entries) {
    std::string out;
    for (const DictionaryEntry& entry : entries) {
        // A key starting with "#" would read as a comment.
        if (entry.key.starts_with('#')) out += '\\';
        out += Escape(entry.key);
        out += '\t';
        out += entry.replacement ? Escape(*entry.replacement) : std::string("\\N");
        out += '\n';
    }
    return out;
}

}  // namespace zelk::text
