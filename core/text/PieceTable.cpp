/*
 * Keeps each code point's piece in a fixed-size entry. A BMP entry is found through a 256-entry
 * page made on first use, and one beyond the BMP through a map. Add writes the entries and the
 * arena, and Find and LongPiece read them back.
 */
#include "text/PieceTable.h"

#include <cstring>
#include <stdexcept>

namespace zelk::text {

PieceTable::Entry& PieceTable::EntryOf(char32_t codePoint) {
    // Above the BMP, the map's operator[] makes a default entry, with length kNone, on first use.
    if (codePoint >= 0x10000) return beyondBmp_[codePoint];
    std::unique_ptr<Page>& page = pages_[codePoint >> 8];
    if (!page) page = std::make_unique<Page>();
    return (*page)[codePoint & 0xFF];
}

std::u16string_view PieceTable::Add(char32_t codePoint, std::u16string_view piece) {
    Entry& entry = EntryOf(codePoint);
    // A code point is counted only the first time it gets a piece, so replacing a piece leaves
    // held_ as it is.
    if (entry.length == kNone) ++held_;
    entry.units = {};
    if (piece.size() <= kInline) {
        std::copy(piece.begin(), piece.end(), entry.units.begin());
        entry.length = static_cast<std::uint16_t>(piece.size());
        return PieceIn(entry);
    }
    // The length, as two units, then the piece; the entry holds where.
    if (arena_.size() + 2 + piece.size() > UINT32_MAX) throw std::length_error("piece too long");
    const auto length = static_cast<std::uint32_t>(piece.size());
    arena_ += static_cast<char16_t>(length >> 16);
    arena_ += static_cast<char16_t>(length & 0xFFFF);
    // For a five-unit piece added to an empty arena, the arena gets units 0 and 5, then the piece
    // at offset 2, which is stored in the entry's first two units. LongPiece reads back arena_[0]
    // << 16 | arena_[1] = 5.
    const auto offset = static_cast<std::uint32_t>(arena_.size());
    arena_ += piece;
    std::memcpy(entry.units.data(), &offset, sizeof offset);
    entry.length = kLong;
    return PieceIn(entry);
}

std::u16string_view PieceTable::LongPiece(const Entry& entry) const {
    std::uint32_t offset;
    std::memcpy(&offset, entry.units.data(), sizeof offset);
    const std::size_t length = std::size_t{arena_[offset - 2]} << 16 | arena_[offset - 1];
    return {arena_.data() + offset, length};
}

void PieceTable::Clear() {
    arena_.clear();
    for (std::unique_ptr<Page>& page : pages_) page.reset();
    beyondBmp_.clear();
    held_ = 0;
}

bool PieceTable::FindBeyondBmp(char32_t codePoint, std::u16string_view& piece) const {
    const auto found = beyondBmp_.find(codePoint);
    if (found == beyondBmp_.end() || found->second.length == kNone) return false;
    piece = PieceIn(found->second);
    return true;
}

}  // namespace zelk::text
