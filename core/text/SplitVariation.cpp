#include "text/SplitVariation.h"

#include <algorithm>

#include "base/Unicode.h"

namespace zelk::text {

namespace {

// SplitMix64's finaliser of x (Steele, Lea and Flood), as java.util.SplittableRandom has it.
std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace

std::size_t SplitVariation::Choice(std::uint32_t seed, std::uint64_t index, std::size_t choices) {
    if (choices <= 1) return 0;
    return static_cast<std::size_t>(SplitMix64(std::uint64_t{seed} << 32 ^ index) % choices);
}

const std::vector<std::u16string>* SplitVariation::OtherWays(std::u16string_view character,
                                                             std::u16string_view piece) const {
    if (piece == character) return nullptr;  // whole, kept or out of scope
    const char32_t codePoint = base::CodePointOf(character);
    if (!shipped_(codePoint, piece)) return nullptr;
    return alternatives_(codePoint);
}

std::u16string_view SplitVariation::Next(std::u16string_view character, std::u16string_view piece) {
    const std::uint64_t index = index_++;
    const std::vector<std::u16string>* alternatives = OtherWays(character, piece);
    if (!alternatives) return piece;
    // The dictionary's split is choice 0; an alternative that is the same
    // split (of another set) is no other choice.
    std::size_t choices = 1;
    for (const std::u16string& alternative : *alternatives) choices += alternative != piece;
    std::size_t choice = Choice(seed_, index, choices);
    if (choice == 0) return piece;
    for (const std::u16string& alternative : *alternatives) {
        if (alternative != piece && --choice == 0) return alternative;
    }
    return piece;
}

}  // namespace zelk::text
