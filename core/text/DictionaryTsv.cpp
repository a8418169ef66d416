/*
 * Reads and writes the dictionary's tab-separated text. Escape and Unescape undo each other on one
 * field, and EscapeCell and UnescapeCell add or strip the blob mark in front of a field. Parsing
 * drops the file's byte order mark; ParseLines then splits on line feeds, checks each line in a
 * fixed order and throws InputFault at the first fault. The skipping reader feeds ParseLines one
 * line at a time and records each throw as a fault. FormatDictionaryTsv writes one line per entry
 * in the shape ParseLines reads back.
 */
#include "text/DictionaryTsv.h"

#include "base/Unicode.h"
#include "text/InputFault.h"

namespace zelk::text {

using base::DictionaryEntry;

namespace {

// The value of one hex digit of either case, or -1, which Unescape treats as a bad escape.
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
        // A backslash that ends the field has nothing to escape, so the field fails.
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
                // With 'x' at i, the digits are at i + 1 and i + 2. For example, "\xff" gives 15 *
                // 16 + 15 = 255. Then i steps onto the second digit, so the loop's ++i lands after
                // it.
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

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlobMark = "\\B";

// Writes a byte as "\x" and two lowercase hex digits, so 0xEF becomes "\xef"; HexDigit reads
// either case back.
void AppendByteEscape(std::string& out, char c) {
    constexpr char kHex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
}

std::string Escape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    // A reader takes U+FEFF at the start of a file for a byte order mark and
    // drops it: written as its bytes, it comes back as it was.
    if (field.starts_with(kByteOrderMark)) {
        for (const char c : kByteOrderMark) AppendByteEscape(out, c);
        field.remove_prefix(kByteOrderMark.size());
    }
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        char32_t ignored;
        // A byte from 0x80 up starts a UTF-8 sequence. A whole decoded sequence is copied as it
        // is. A length of 0 escapes only this byte and tries the next, so bytes outside UTF-8
        // survive as \x escapes.
        if (static_cast<unsigned char>(c) >= 0x80) {
            const std::size_t length = base::DecodeUtf8(field, i, ignored);
            if (length == 0) {
                AppendByteEscape(out, c);
            } else {
                out.append(field.substr(i, length));
                i += length - 1;
            }
            continue;
        }
        // '#' is not escaped here, since only a key's first character can turn a line into a
        // comment, and FormatDictionaryTsv handles that case.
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

std::string EscapeCell(std::string_view value, base::CellKind kind) {
    if (kind == base::CellKind::Blob) return std::string(kBlobMark) + Escape(value);
    return Escape(value);
}

// Undoes a cell's escapes, and its mark when it was a blob.
bool UnescapeCell(std::string_view field, std::string& out, base::CellKind& kind) {
    // The mark is taken off before the escapes are undone. A text cell whose bytes start with a
    // backslash and 'B' is written with that backslash doubled, so it never reads as marked.
    kind = field.starts_with(kBlobMark) ? base::CellKind::Blob : base::CellKind::Text;
    if (kind == base::CellKind::Blob) field.remove_prefix(kBlobMark.size());
    return Unescape(field, out);
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return text;
}

// The lines of a file past its byte order mark. In a file with line feeds,
// a bare carriage return is in a field; in one without, it ends the lines.
std::vector<DictionaryEntry> ParseLines(std::string_view text, std::string_view sourceName,
                                        bool fileHasLineFeeds) {
    std::vector<DictionaryEntry> entries;
    std::size_t lineNumber = 0;
    std::string_view line;
    // Each fault carries the source and the current line's number and text; the text is left empty
    // when base::IsValidUtf8 rejects the line. The lambda reads lineNumber and line by reference,
    // so it reports the line being read when it throws.
    const auto fail = [&](FaultCode code) {
        throw InputFault(code, std::string(sourceName), lineNumber,
                         base::IsValidUtf8(line) ? std::string(line) : std::string());
    };
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // A CR LF ending loses its CR here, so only a carriage return left inside the line counts
        // below.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t carriageReturn = line.find('\r');
        // This check runs before comments and blank lines are skipped, so a stray carriage return
        // in a comment line faults too. With no line feed anywhere, the whole text is one line,
        // and an inner carriage return means the file ends its lines that way.
        if (carriageReturn != std::string_view::npos) {
            // Export writes a carriage return in a field as \r.
            if (!fileHasLineFeeds) fail(FaultCode::CarriageReturnLineEnds);
            const std::size_t tab = line.find('\t');
            // Otherwise the fault names the field: a carriage return before the first tab, or on a
            // line with no tab, is in the key.
            fail(tab == std::string_view::npos || carriageReturn < tab
                     ? FaultCode::CarriageReturnInKey
                     : FaultCode::CarriageReturnInReplacement);
        }
        // Comments and blank lines are skipped before the UTF-8 and NUL checks, so neither check
        // applies to them. In field lines, non-UTF-8 bytes and NULs can come only from escapes.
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
        if (!UnescapeCell(rawKey, entry.key, entry.keyKind)) fail(FaultCode::UnknownEscapeInKey);
        if (entry.key.empty()) fail(FaultCode::EmptyKey);
        // The replacement stays null only when the raw field is exactly "\N". A text value of
        // backslash and 'N' is written with the backslash doubled and reads back as text.
        if (rawReplacement != "\\N") {
            std::string replacement;
            if (!UnescapeCell(rawReplacement, replacement, entry.replacementKind))
                fail(FaultCode::UnknownEscapeInReplacement);
            entry.replacement = std::move(replacement);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

std::vector<DictionaryEntry> ParseDictionaryTsv(std::string_view text,
                                                std::string_view sourceName) {
    // The line-feed test runs on the text past the mark, and ParseLines uses it to decide how
    // carriage returns read.
    text = WithoutByteOrderMark(text);
    return ParseLines(text, sourceName, text.find('\n') != std::string_view::npos);
}

DictionaryTsvReading ParseDictionaryTsvSkippingFaults(std::string_view text,
                                                      std::string_view sourceName) {
    DictionaryTsvReading reading;
    text = WithoutByteOrderMark(text);
    // Whether the file has line feeds is decided once for the whole text. Judged per slice, a last
    // line that lacks its line feed would read as a file without any.
    const bool lineFeeds = text.find('\n') != std::string_view::npos;
    for (std::size_t start = 0, line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        // Each slice keeps its line feed, so ParseLines strips a CR LF ending just as it does for
        // the whole file.
        end = end == std::string_view::npos ? text.size() : end + 1;
        try {
            // A slice holds one line, so it yields at most one entry or throws once.
            for (DictionaryEntry& entry :
                 ParseLines(text.substr(start, end - start), "", lineFeeds))
                reading.entries.push_back(std::move(entry));
        } catch (const InputFault& fault) {
            // ParseLines numbered the slice's line as 1 and had no source, so the fault is rebuilt
            // with the real source and this line's number, keeping its code and text.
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
        if (entry.key.starts_with('#') && entry.keyKind == base::CellKind::Text) out += '\\';
        out += EscapeCell(entry.key, entry.keyKind);
        out += '\t';
        // An unset replacement is written as "\N", the one raw field that ParseLines reads as
        // null.
        out += entry.replacement ? EscapeCell(*entry.replacement, entry.replacementKind)
                                 : std::string("\\N");
        out += '\n';
    }
    return out;
}

}  // namespace zelk::text
