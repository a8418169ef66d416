/*
 * Reads the tools' input from a named file, or from standard input for "-". ReadChunks hands out
 * UTF-8 text in pieces of about 256 KiB that end at a line break, or at least not inside a UTF-8
 * sequence. A stream that starts with a UTF-16 byte order mark is read whole and decoded first.
 * ReadInputInChunks and ReadInputAsUtf16 each report the first invalid UTF-8 byte once, by its
 * position in the stream, and keep going. ReadWholeFile and ReadWholeText read everything up to a
 * size limit. OpenInputFile turns each opening error into its own SystemFault.
 */
#include "tools/InputFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "base/AtScopeEnd.h"
#include "base/Unicode.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "platform/SystemErrors.h"
#include "platform/SystemFault.h"
#include "tools/ToolStreams.h"

namespace zelk::tool {

using platform::SystemFault;
using platform::SystemFaultCode;

namespace {

void RequireOpenStandardInput() {
    if (StandardInputClosed()) throw SystemFault(SystemFaultCode::StandardInputClosed);
}

}  // namespace

void ReportInvalidByte(std::size_t at, const std::string& name, std::uint64_t offset,
                       bool& reported, std::string_view invalidBytes) {
    // reported is shared across every chunk of one stream, so only the first invalid byte is
    // reported. at is relative to the chunk: at 5 in the chunk at offset 262001 is byte 262006.
    if (reported || at == std::string_view::npos) return;
    reported = true;
    std::cerr << ToolName() << ": " << name << ": invalid UTF-8 at byte " << offset + at << "; "
              << invalidBytes << std::endl;
}

namespace {

// The chunks of ReadInputInChunks, unchecked: take has each chunk and the
// offset of its first byte in the stream, or the whole text of a UTF-16
// stream decoded.
void ReadChunks(std::FILE* stream, const std::string& name,
                const std::function<void(std::string_view chunk, std::uint64_t offset)>& take) {
    if (stream == stdin) RequireOpenStandardInput();
    constexpr std::size_t kChunkSize = 1 << 18;
    std::uint64_t offset = 0;  // of pending's first byte in the stream
    std::string pending;
    std::vector<char> buffer(kChunkSize);
    for (bool first = true;; first = false) {
        const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), stream);
        pending.append(buffer.data(), count);
        // A short read means the end of the stream or an error; ferror below tells the two apart.
        const bool atEnd = count < buffer.size();
        // A byte order mark is looked for only at the start of the stream, in the first read.
        const auto mark = first ? base::ByteOrderMarkOf(pending) : std::nullopt;
        if (mark && mark->first != base::Encoding::Utf8) {
            // UTF-16: the whole text, decoded.
            while (!std::ferror(stream) && !std::feof(stream)) {
                const std::size_t more = std::fread(buffer.data(), 1, buffer.size(), stream);
                pending.append(buffer.data(), more);
            }
            if (std::ferror(stream))
                throw SystemFault(SystemFaultCode::NotRead, name, {std::strerror(errno)});
            take(DecodedText(std::move(pending), name, mark->first), 0);
            return;
        }
        if (atEnd && std::ferror(stream)) {
            throw SystemFault(SystemFaultCode::NotRead, name, {std::strerror(errno)});
        }
        std::size_t cut = pending.size();
        // The last chunk is passed whole. Other chunks end after their last line break, so no line
        // is split across two takes.
        if (!atEnd) {
            const std::size_t lineEnd = pending.rfind('\n');
            if (lineEnd != std::string::npos) {
                cut = lineEnd + 1;
            } else {
                // Without a line break the cut steps back over up to four continuation bytes and
                // then over their lead byte. For a chunk ending E4 B8, the cut moves back two
                // bytes and both are carried over. A chunk ending in a complete C3 A9 also carries
                // both bytes over, which is harmless.
                std::size_t back = 0;
                while (cut > 0 && back < 4 &&
                       (static_cast<unsigned char>(pending[cut - 1]) & 0xC0) == 0x80) {
                    --cut, ++back;
                }
                if (cut > 0 && static_cast<unsigned char>(pending[cut - 1]) >= 0xC0) --cut;
            }
        }
        // The view points into pending and is only valid during this call, because pending is
        // erased and appended to afterwards.
        take(std::string_view(pending).substr(0, cut), offset);
        offset += cut;
        // The uncut tail stays in pending and the next read is appended after it; offset keeps
        // counting from that tail's first byte in the stream.
        pending.erase(0, cut);
        if (atEnd) break;
    }
}

// Calls read with the stream of a file, or of standard input for "-", and
// its name for messages.
void WithInput(const std::string& path,
               const std::function<void(std::FILE* stream, const std::string& name)>& read) {
    if (path == "-") return read(stdin, "standard input");
    std::FILE* file = OpenInputFile(path);
    // The file is closed even when read throws. Standard input is never closed here.
    const base::AtScopeEnd close([file] { std::fclose(file); });
    read(file, "'" + path + "'");
}

}  // namespace

void ReadInputInChunks(const std::string& path,
                       const std::function<void(std::string_view chunk)>& take,
                       std::string_view invalidBytes) {
    WithInput(path, [&](std::FILE* stream, const std::string& name) {
        bool reported = false;
        ReadChunks(stream, name, [&](std::string_view chunk, std::uint64_t offset) {
            // Once a byte has been reported, later chunks are passed on without being scanned.
            if (!reported)
                ReportInvalidByte(base::FirstInvalidUtf8(chunk), name, offset, reported,
                                  invalidBytes);
            take(chunk);
        });
    });
}

void ReadInputAsUtf16(const std::string& path,
                      const std::function<void(std::u16string_view chunk)>& take,
                      base::InvalidBytes invalid, std::string_view invalidBytes) {
    WithInput(path, [&](std::FILE* stream, const std::string& name) {
        bool reported = false;
        std::u16string decoded;  // one buffer for every chunk
        ReadChunks(stream, name, [&](std::string_view chunk, std::uint64_t offset) {
            // decoded is cleared for every chunk, so take must not keep the view it gets beyond
            // its call.
            decoded.clear();
            const std::size_t at = base::AppendUtf8AsUtf16(chunk, decoded, invalid);
            ReportInvalidByte(at, name, offset, reported, invalidBytes);
            take(decoded);
        });
    });
}

std::string DecodedText(std::string bytes, const std::string& name,
                        std::optional<base::Encoding> encoding) {
    if (!encoding) {
        const auto mark = base::ByteOrderMarkOf(bytes);
        // Text with no mark, or with a UTF-8 mark, is returned byte for byte unchanged.
        if (!mark || mark->first == base::Encoding::Utf8) return bytes;
        encoding = mark->first;
    }
    std::size_t at = 0;
    std::optional<std::string> text = base::DecodeText(bytes, *encoding, at);
    if (text) return std::move(*text);
    char byte[8];
    // at is where decoding stopped, and the fault names that byte in hex, e.g. "0x9F".
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned char>(bytes[at]));
    throw SystemFault(SystemFaultCode::ByteNotInEncoding, name,
                      {byte, std::to_string(at), std::string(base::NameOf(*encoding))});
}

std::string ReadWholeText(const std::string& path, std::optional<base::Encoding> encoding) {
    return DecodedText(ReadWholeFile(path), path == "-" ? "standard input" : "'" + path + "'",
                       encoding);
}

// The caller owns the returned file and must fclose it. Every failure throws, so a null pointer is
// never returned.
std::FILE* OpenInputFile(const std::string& path) {
    std::error_code error;
    std::FILE* file = platform::OpenForReading(platform::PathFromUtf8(path), error);
    if (file) return file;
    const std::string quoted = "'" + path + "'";
    if (error == std::errc::is_a_directory) {
        throw SystemFault(SystemFaultCode::NotRead, quoted, {error.message()});
    }
    if (error == std::errc::not_supported)
        throw SystemFault(SystemFaultCode::DeviceNotRead, quoted);
    if (error == std::errc::device_or_resource_busy) {
        throw SystemFault(SystemFaultCode::NotOpened, quoted,
                          {std::string(platform::kHeldWithoutSharing)});
    }
    if (error == std::errc::no_such_device_or_address) {
        throw SystemFault(SystemFaultCode::FifoWithoutWriter, quoted);
    }
    throw SystemFault(SystemFaultCode::NotOpened, quoted, {error.message()});
}

std::string ReadWholeFile(const std::string& path) {
    const bool standardInput = path == "-";
    // The same closed-input check as ReadChunks is made before any read of standard input.
    if (standardInput) RequireOpenStandardInput();
    std::FILE* file = standardInput ? stdin : OpenInputFile(path);
    const base::AtScopeEnd close([&] {
        if (!standardInput) std::fclose(file);
    });
    const std::string name = standardInput ? "standard input" : "'" + path + "'";
    std::string content;
    char buffer[1 << 16];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        // The limit is checked before appending, so content never grows past kMaxWholeInput. The
        // message gives the limit in MiB: >> 20 turns 67108864 into 64.
        if (content.size() + count > kMaxWholeInput) {
            throw SystemFault(SystemFaultCode::TooLarge, name,
                              {std::to_string(kMaxWholeInput >> 20)});
        }
        content.append(buffer, count);
    }
    // The loop also stops on a read error, so ferror decides whether the text read so far is
    // complete.
    if (std::ferror(file))
        throw SystemFault(SystemFaultCode::NotRead, name, {std::strerror(errno)});
    return content;
}

}  // namespace zelk::tool
