#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "text/WrittenText.h"

namespace zelk::text {

// Pieces by code point, for a walk that meets the same few thousand
// characters again and again: found by a table read a character, without
// hashing and without a call. A piece of up to three units, nearly every
// one, lies in its entry itself; a longer one in one arena. The table of the
// BMP, where nearly every character of a text lies, is made in pages of 256
// code points as characters come; the rest are in a map. Every piece it
// gives can be read kPieceReadAhead units from its start.
class PieceTable {
  public:
    // The piece of a code point, when the table holds one. Inline: the walk
    // reads it for nearly every character.
    bool Find(char32_t codePoint, std::u16string_view& piece) const {
        if (codePoint >= 0x10000) return FindBeyondBmp(codePoint, piece);
        const Page* page = pages_[codePoint >> 8].get();
        if (!page) return false;
        const Entry& entry = (*page)[codePoint & 0xFF];
        if (entry.length == kNone) return false;
        piece = PieceIn(entry);
        return true;
    }
    // Holds the piece of a code point from now on (replacing any before);
    // gives it as held. A view given before may not outlive Add or Clear.
    std::u16string_view Add(char32_t codePoint, std::u16string_view piece);
    // Holds nothing any more.
    void Clear();
    // How many code points have a piece held.
    std::size_t size() const { return held_; }

  private:
    // One code point's piece: its units, when it has up to kInline (read as
    // four with the length that follows them), or else where it lies in the
    // arena, its length in the two units before it.
    struct Entry {
        std::array<char16_t, 3> units{};
        std::uint16_t length = kNone;
    };
    static constexpr std::uint16_t kNone = UINT16_MAX;  // no piece held
    static constexpr std::uint16_t kLong = kNone - 1;   // in the arena
    static constexpr std::size_t kInline = 3;
    static_assert(sizeof(Entry) == kPieceReadAhead * sizeof(char16_t));
    using Page = std::array<Entry, 256>;

    std::u16string_view PieceIn(const Entry& entry) const {
        if (entry.length != kLong) return {entry.units.data(), entry.length};
        return LongPiece(entry);
    }
    std::u16string_view LongPiece(const Entry& entry) const;
    bool FindBeyondBmp(char32_t codePoint, std::u16string_view& piece) const;
    Entry& EntryOf(char32_t codePoint);

    std::u16string arena_;
    std::array<std::unique_ptr<Page>, 256> pages_;
    std::unordered_map<char32_t, Entry> beyondBmp_;  // its entries never move
    std::size_t held_ = 0;
};

}  // namespace zelk::text
