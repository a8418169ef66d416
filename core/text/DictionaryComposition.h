#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/DictionaryEntry.h"
#include "text/MemoryDictionary.h"

namespace zelk::text {

// The dictionary sets the program ships, as the build made them.
struct ShippedSets {
    std::vector<base::DictionaryEntry> generated;   // cjk-decomp-lr.tsv
    std::vector<base::DictionaryEntry> supplement;  // supplement.tsv: written by hand, over it
    // Chosen by the user, for the characters the default leaves whole:
    std::vector<base::DictionaryEntry> topBottom;   // top-bottom.tsv (李 木子, 国 囗玉)
    std::vector<base::DictionaryEntry> structures;  // structures.tsv: every structure, a
                                                    // superset of top-bottom (是 日疋, 我 手戈)
};

// Every set, in the order they compose, whichever is chosen.
std::array<const std::vector<base::DictionaryEntry>*, 4> EverySet(const ShippedSets& sets);

// Which of the chosen sets the dictionary takes: none, or one of them.
enum class ExtraSet { None, TopBottom, Structures };

// The one way the sets and the user's own entries combine, in the order
// zelk-dict create [--with SET] and then zelk-dict import --replace-keys of
// the user's entries write them: the supplement's entries replace the
// generated ones of their keys, the chosen set fills in only keys that have
// none, and the user's entries replace any.
MemoryDictionary ComposeDictionary(const ShippedSets& sets, ExtraSet extra,
                                   const std::vector<base::DictionaryEntry>& user = {});

// Every split the sets give a character, whichever set is chosen: the
// splits that varied splits may replace (a user's own entry is kept).
class ShippedSplits {
  public:
    explicit ShippedSplits(const ShippedSets& sets);
    bool Holds(char32_t character, std::u16string_view split) const;

  private:
    std::unordered_set<std::u16string> keyed_;  // the character, a tab, the split
};

}  // namespace zelk::text
