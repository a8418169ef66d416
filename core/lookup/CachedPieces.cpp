/*
 * Caches each character's piece by code point and asks the database only the first time the
 * character is met.
 */
#include "lookup/CachedPieces.h"

#include "base/Unicode.h"

namespace zelk::lookup {

std::u16string_view CachedPieces::PieceOf(std::u16string_view character) {
    const char32_t codePoint = base::CodePointOf(character);
    std::u16string_view piece;
    if (known_.Find(codePoint, piece)) return piece;
    return known_.Add(codePoint, lookups_.PieceOf(character));
}

}  // namespace zelk::lookup
