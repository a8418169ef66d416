#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lookup/DatabasePieces.h"

namespace zelk::lookup {

// The dictionary as a batch split of a large text uses it: each distinct
// character is looked up once, by LookupChar on the lookup cursor, and its
// piece is remembered for the rest of the run. Answers are therefore exactly
// the window's, whatever the database's comparison, key types or views, and
// entries that no character of the text matches cost nothing. Unlike the
// window, it keeps what it has read: an entry changed during the run shows
// only for characters not met before. The characters met for the first time
// in one part of a text are looked up inside one read transaction.
class CachedPieces : public text::PieceSource {
  public:
    explicit CachedPieces(db::TADOQuery& lookupCursor) : lookups_(lookupCursor) {}

    std::u16string_view PieceOf(std::u16string_view character) override;
    void Pause() noexcept override { lookups_.Pause(); }

    // The number of distinct characters looked up so far.
    std::size_t size() const { return size_; }

  private:
    // Where a remembered piece lies in the arena.
    struct Place {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;  // kUnknown: not looked up yet
    };
    static constexpr std::uint32_t kUnknown = UINT32_MAX;
    // Looks the character up and remembers its piece.
    Place Remember(std::u16string_view character);
    std::u16string_view At(Place place) const {
        return {arena_.data() + place.offset, place.length};
    }

    DatabasePieces lookups_;
    // Every piece remembered, one after the other, and where each character's
    // lies, by code point: for the BMP, where nearly every character of a
    // text lies, a table read at once a character without hashing, in pages
    // of 256 made as the text reaches them (every length kUnknown at first);
    // a map for the rest. A lone surrogate stands for itself.
    using Page = std::array<Place, 256>;
    std::u16string arena_;
    std::array<std::unique_ptr<Page>, 256> pages_;
    std::unordered_map<char32_t, Place> others_;
    std::size_t size_ = 0;
};

}  // namespace zelk::lookup
