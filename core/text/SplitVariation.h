#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::text {

// Varied splits (zelk-split --vary SEED, the page's 换法编号): each split
// character takes its dictionary split or one of its alternatives (the
// other ways of writing it that the join reads back), chosen by one
// function of a seed and the character's place, its index in code points
// from the start of all the text walked. The same seed and text give the
// same output; a character whose split is the user's own keeps it.
class SplitVariation {
  public:
    // A character's alternatives, in their stored order (none: null); they
    // stay where they are as long as the variation.
    using Alternatives = std::function<const std::vector<std::u16string>*(char32_t)>;
    // Whether the split is one the program ships for the character (else
    // it is the user's own).
    using Shipped = std::function<bool(char32_t, std::u16string_view)>;

    SplitVariation(std::uint32_t seed, Alternatives alternatives, Shipped shipped)
        : seed_(seed), alternatives_(std::move(alternatives)), shipped_(std::move(shipped)) {}

    // The piece to write for the next character of the text, given the one
    // the walk found (the character itself when it stays whole). The view
    // holds as long as the variation.
    std::u16string_view Next(std::u16string_view character, std::u16string_view piece);

    // The other ways the character may take given the walk's piece, those
    // among them equal to the piece being no other choice (null when the
    // piece stays: whole, the user's own, or with no alternatives). What
    // the input method's package writes, so that it chooses as Next does.
    const std::vector<std::u16string>* OtherWays(std::u16string_view character,
                                                 std::u16string_view piece) const;

    // Which of choices the character at index takes: SplitMix64 of the seed
    // (the high half) and the index (the low half), modulo choices; 0 is the
    // dictionary's split, 1 the first alternative, and so on.
    static std::size_t Choice(std::uint32_t seed, std::uint64_t index, std::size_t choices);

  private:
    std::uint32_t seed_;
    Alternatives alternatives_;
    Shipped shipped_;
    std::uint64_t index_ = 0;
};

}  // namespace zelk::text
