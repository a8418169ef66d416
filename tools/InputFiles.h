#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/TextEncodings.h"
#include "base/Unicode.h"

namespace zelk::tool {

// Reading the tools' input: files, or standard input for "-". A closed
// standard input is an error, never an empty text. Errors name the input and
// the system's reason.

// What ReadWholeFile reads at the most: a dictionary or a word list is far
// smaller, and a device or an endless pipe is never read until memory ends.
inline constexpr std::size_t kMaxWholeInput = std::size_t{512} << 20;
// The whole content of a file, or of standard input for "-".
std::string ReadWholeFile(const std::string& path);
// What becomes of bytes that are not UTF-8, as the warning says it.
inline constexpr std::string_view kInvalidBytesReplaced = "such bytes are read as U+FFFD";
// Text as the tools read it: UTF-8, unless a byte-order mark of UTF-16 says
// otherwise, or the named encoding (--encoding), when it is decoded whole
// into UTF-8. A byte that cannot be read raises platform::SystemFault naming
// the input, the byte and its offset.
std::string DecodedText(std::string bytes, const std::string& name,
                        std::optional<base::Encoding> encoding);
// ReadWholeFile, decoded.
std::string ReadWholeText(const std::string& path, std::optional<base::Encoding> encoding);

// Reads a file, or standard input for "-", in chunks of about 256 KB, each
// cut after a line break, or else between whole UTF-8 characters, so that
// no character is torn. The first bytes that are not UTF-8 are reported
// once on standard error with their offset and what becomes of them. A
// stream that starts with a byte-order mark of UTF-16 is read whole and
// decoded.
void ReadInputInChunks(const std::string& path,
                       const std::function<void(std::string_view chunk)>& take,
                       std::string_view invalidBytes = kInvalidBytesReplaced);
// The same, each chunk decoded to UTF-16 as it is checked, bytes
// that are not UTF-8 becoming what invalid says.
void ReadInputAsUtf16(const std::string& path,
                      const std::function<void(std::u16string_view chunk)>& take,
                      base::InvalidBytes invalid, std::string_view invalidBytes);
// Reports on standard error, once (reported), the first byte of a text that
// is no UTF-8, at position at of it (npos: none), by its offset in the input
// called name.
void ReportInvalidByte(std::size_t at, const std::string& name, std::uint64_t offset,
                       bool& reported, std::string_view invalidBytes = kInvalidBytesReplaced);
// Opens a file for reading; a folder, a device and a FIFO that nothing
// writes to are refused by name.
std::FILE* OpenInputFile(const std::string& path);

}  // namespace zelk::tool
