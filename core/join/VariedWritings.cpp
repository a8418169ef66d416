/*
 * Finds the alternatives of each character that no other character is written as, and builds a
 * split variation over them. Pieces from the shipped sets other than the alternatives set, and
 * from the given alternatives, are grouped by the characters written with them. An alternative is
 * kept only when its piece has exactly one writer.
 */
#include "join/VariedWritings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Unicode.h"

namespace zelk::join {

VariedWritings UnambiguousAlternatives(const std::vector<base::DictionaryEntry>& alternatives,
                                       const text::ShippedSets& sets) {
    // The characters each piece is written for.
    std::unordered_map<std::u16string, std::vector<char32_t>> writers;
    // Records character as a writer of piece only once, however many entries repeat the pair.
    const auto add = [&](char32_t character, const std::u16string& piece) {
        std::vector<char32_t>& characters = writers[piece];
        if (std::find(characters.begin(), characters.end(), character) == characters.end())
            characters.push_back(character);
    };
    // One character and its piece of each entry that has both, as the model
    // keeps its alternatives.
    const auto each = [](const std::vector<base::DictionaryEntry>& entries, const auto& take) {
        for (const base::DictionaryEntry& entry : entries) {
            const std::u16string key = base::Utf8ToUtf16(entry.key);
            // An entry is skipped when it has no replacement, has an empty one, or has a key that
            // is not one character.
            if (!entry.replacement || entry.replacement->empty() || !base::IsOneCharacter(key))
                continue;
            take(base::CodePointOf(key), base::Utf8ToUtf16(*entry.replacement));
        }
    };
    for (const text::ShippedSet& set : sets.Sets())
        if (set.description->role != text::SetRole::Alternatives) each(set.entries, add);
    std::vector<std::pair<char32_t, std::u16string>> written;
    each(alternatives, [&](char32_t character, std::u16string piece) {
        add(character, piece);
        written.emplace_back(character, std::move(piece));
    });
    VariedWritings writings;
    for (auto& [character, piece] : written) {
        // Example: if piece P is written for A by an alternative and for B by a shipped split,
        // writers[P] holds two characters, so neither A nor B gets P.
        if (writers[piece].size() == 1) writings[character].push_back(std::move(piece));
    }
    return writings;
}

text::SplitVariation VariationOver(std::uint32_t seed,
                                   std::shared_ptr<const VariedWritings> writings,
                                   std::shared_ptr<const text::ShippedSplits> shipped) {
    return text::SplitVariation(
        seed,
        [writings = std::move(writings)](char32_t character) {
            const auto found = writings->find(character);
            // nullptr means the character has no alternatives. The pointer stays valid because the
            // lambda owns writings.
            return found == writings->end() ? nullptr : &found->second;
        },
        [shipped = std::move(shipped)](char32_t character, std::u16string_view split) {
            return shipped->Holds(character, split);
        });
}

}  // namespace zelk::join
