#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "join/Joiner.h"
#include "text/SplitWalk.h"
#include "text/WordScope.h"

namespace zelk::join {

// Which one character of a word to split, so that the word is broken with
// the least change and still read back (zelk-split --one-per-word). Each
// character the pieces split is tried in its place, the rest of the word
// whole, and read back by the joiner; the one chosen is read back as the
// word with the widest margin over the likeliest reading that does not read
// that place as the character (ties: the first). When none is read back as
// the word, the first that splits; nothing when none splits.
std::optional<std::size_t> ChooseSplitCharacter(const Joiner& joiner, std::u16string_view word,
                                                text::PieceSource& pieces);

// Each word's choice, remembered by the word, for as long as the
// dictionary and the model stay as they are.
using RememberedChoices = std::unordered_map<std::u16string, std::optional<std::size_t>>;

// The choice for each word, by its name in scope; words with none are left
// out. With remembered, a word chosen for before is not chosen for again.
text::ChosenCharacters ChooseSplitCharacters(const Joiner& joiner, const text::WordScope& scope,
                                             const std::vector<std::u16string>& words,
                                             text::PieceSource& pieces,
                                             RememberedChoices* remembered = nullptr);

}  // namespace zelk::join
