#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace zelk::base {

// The encodings the tools read text in besides UTF-8 (--encoding NAME), by
// the same names on every system.
enum class Encoding { Utf8, Utf16Le, Utf16Be, Gb18030, Gbk, Big5 };

// The encoding of a name, whatever its case and with or without hyphens
// ("gbk", "UTF-16LE", "utf16le", "Big5"); nothing for another name.
std::optional<Encoding> EncodingNamed(std::string_view name);
// The name the tools give it: "UTF-16LE".
std::string_view NameOf(Encoding encoding);
// Every name, joined with ", ", for a message.
std::string EncodingNames();

// The encoding a byte-order mark at the start of the bytes says (UTF-8,
// UTF-16LE or UTF-16BE), and the mark's length.
std::optional<std::pair<Encoding, std::size_t>> ByteOrderMarkOf(std::string_view bytes);

// Text in the encoding, as UTF-8: a byte-order mark of its own encoding at
// the start is dropped. Nothing when a byte cannot be read, with its offset
// in badOffset.
std::optional<std::string> DecodeText(std::string_view bytes, Encoding encoding,
                                      std::size_t& badOffset);

}  // namespace zelk::base
