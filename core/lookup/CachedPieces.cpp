#include "lookup/CachedPieces.h"

#include "base/Unicode.h"

namespace zelk::lookup {

CachedPieces::Place CachedPieces::Remember(std::u16string_view character) {
    const std::u16string_view piece = lookups_.PieceOf(character);
    const Place place{static_cast<std::uint32_t>(arena_.size()),
                      static_cast<std::uint32_t>(piece.size())};
    arena_ += piece;
    ++size_;
    return place;
}

std::u16string_view CachedPieces::PieceOf(std::u16string_view character) {
    const char32_t codePoint = base::CodePointOf(character);
    if (codePoint < 0x10000) {
        std::unique_ptr<Page>& page = pages_[codePoint >> 8];
        if (!page) {
            page = std::make_unique<Page>();
            page->fill(Place{0, kUnknown});
        }
        Place& place = (*page)[codePoint & 0xFF];
        if (place.length == kUnknown) place = Remember(character);
        return At(place);
    }
    const auto found = others_.find(codePoint);
    if (found != others_.end()) return At(found->second);
    const Place place = Remember(character);
    others_.emplace(codePoint, place);
    return At(place);
}

}  // namespace zelk::lookup
