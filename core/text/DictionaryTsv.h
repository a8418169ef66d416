#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/DictionaryEntry.h"
#include "text/InputFault.h"

namespace zelk::text {

// A dictionary as UTF-8 text, one entry a line: key, a tab, replacement.
// Lines that start with "#" and blank lines are skipped. In a field, "\\",
// "\t", "\n", "\r", "\0" and "\#" stand for a backslash, tab, line feed,
// carriage return, NUL and "#"; "\xHH" (two hex digits) stands for a byte
// that is no part of UTF-8 text, which the table may hold (written by
// another program) and export carries through; a replacement that is just
// "\N" is null. A field that starts with "\B" is a cell stored as a blob
// (base::CellKind), the rest its bytes. A U+FEFF that starts a field is
// written as "\xef\xbb\xbf": only the file's own byte order mark is
// dropped. A NUL byte as it is makes the file no text file.

// Raises InputFault with the source, line and text of the first fault.
std::vector<base::DictionaryEntry> ParseDictionaryTsv(std::string_view text,
                                                      std::string_view sourceName);

// What a dictionary read as far as it can be gives: the entries of every
// line that holds no fault, and the fault of each line that does.
struct DictionaryTsvReading {
    std::vector<base::DictionaryEntry> entries;
    std::vector<InputFault> faults;  // in line order, each with its line
};
// Reads line by line, skipping the lines at fault: for text kept by a
// program (the browser's storage), where one bad line must not lose the
// others.
DictionaryTsvReading ParseDictionaryTsvSkippingFaults(std::string_view text,
                                                      std::string_view sourceName);

std::string FormatDictionaryTsv(const std::vector<base::DictionaryEntry>& entries);

}  // namespace zelk::text
