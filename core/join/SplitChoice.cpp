/*
 * Picks, for each word, the one character whose split the joiner reads back as that word most
 * surely. Each splittable character is tried in its place, and the score of reading the word back
 * is compared with the best score that excludes that character there. ChooseSplitCharacters
 * collects these choices by word name and reuses remembered ones.
 */
#include "join/SplitChoice.h"

#include <limits>

#include "base/Unicode.h"

namespace zelk::join {

std::optional<std::size_t> ChooseSplitCharacter(const Joiner& joiner, std::u16string_view word,
                                                text::PieceSource& pieces) {
    std::optional<std::size_t> firstSplit;
    std::optional<std::size_t> best;
    double widest = -std::numeric_limits<double>::infinity();
    std::size_t index = 0;
    // at advances by code units and index by characters, so the result counts characters, and a
    // surrogate pair counts as one.
    for (std::size_t at = 0; at < word.size(); ++index) {
        const std::u16string_view character = word.substr(at, base::CharacterLength(word, at));
        const std::u16string piece(pieces.PieceOf(character));
        const std::size_t place = at;
        at += character.size();
        // A character with no piece, or whose piece is the character itself, is not split and is
        // skipped.
        if (piece.empty() || piece == character) continue;
        if (!firstSplit) firstSplit = index;
        std::u16string candidate(word.substr(0, place));
        candidate += piece;
        candidate += word.substr(at);
        const Joiner::Scored reading = joiner.Read(candidate);
        if (reading.reading != word) continue;
        const Joiner::Excluded excluded{place, piece.size(), base::CodePointOf(character)};
        // Because widest starts at -infinity, the first candidate that reads back sets best, and
        // only a strictly wider margin replaces it.
        const double margin = reading.score - joiner.Read(candidate, &excluded).score;
        if (margin > widest) {
            widest = margin;
            best = index;
        }
    }
    return best ? best : firstSplit;
}

text::ChosenCharacters ChooseSplitCharacters(const Joiner& joiner, const text::WordScope& scope,
                                             const std::vector<std::u16string>& words,
                                             text::PieceSource& pieces,
                                             RememberedChoices* remembered) {
    RememberedChoices once;
    RememberedChoices& choices = remembered ? *remembered : once;
    text::ChosenCharacters chosen;
    for (const std::u16string& word : words) {
        const text::WordScope::State name = scope.WordNamed(word);
        // Words outside scope (state 0) are skipped, and so is a name that already has a choice.
        if (name == 0 || chosen.contains(name)) continue;
        auto [choice, added] = choices.try_emplace(word);
        if (added) choice->second = ChooseSplitCharacter(joiner, word, pieces);
        if (choice->second) chosen.emplace(name, static_cast<std::uint32_t>(*choice->second));
    }
    pieces.Pause();
    return chosen;
}

}  // namespace zelk::join
