#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "join/CharacterModel.h"
#include "text/DictionaryComposition.h"
#include "text/SplitVariation.h"

namespace zelk::join {

// The alternatives of each character that a varied split may write: those
// that no other character is written as, by a split of the shipped sets or
// by an alternative, so that the join reads them back as that character
// whatever their context (言青 is 请 and 請 alike: neither is written so).
// The alternatives are the shipped set (data/alternatives.tsv), not the
// model's, which also reads ways no split writes (data/readings.tsv): they
// need no model's counts, so that a split varies where the model was never
// loaded.
using VariedWritings = std::unordered_map<char32_t, std::vector<std::u16string>>;
VariedWritings UnambiguousAlternatives(const std::vector<base::DictionaryEntry>& alternatives,
                                       const text::ShippedSets& sets);

// A variation of splits with the seed, writing those alternatives, which it
// keeps alive; a split that shipped does not hold is the user's own.
text::SplitVariation VariationOver(std::uint32_t seed,
                                   std::shared_ptr<const VariedWritings> writings,
                                   std::shared_ptr<const text::ShippedSplits> shipped);

}  // namespace zelk::join
