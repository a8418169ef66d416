#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "base/DictionaryEntry.h"
#include "text/MemoryDictionary.h"
#include "text/SetManifest.h"

namespace zelk::text {

// One shipped set's entries.
struct ShippedSet {
    const SetDescription* description;
    std::vector<base::DictionaryEntry> entries;
};

// The dictionary sets the program holds, in the manifest's order whatever
// the order they were given in; a set not given counts as empty.
class ShippedSets {
  public:
    // The entries of the set of that name, replacing any it had; raises
    // std::invalid_argument for a name the manifest lacks.
    void Put(std::string_view name, std::vector<base::DictionaryEntry> entries);
    // The entries of the named set: empty when it was not given.
    const std::vector<base::DictionaryEntry>& Entries(std::string_view name) const;
    // The sets given, in order.
    const std::vector<ShippedSet>& Sets() const { return sets_; }
    // The entries of every set of the role, in order.
    std::vector<base::DictionaryEntry> EntriesOf(SetRole role) const;

  private:
    std::vector<ShippedSet> sets_;
};

// The one way the sets and the user's own entries combine, in the order
// zelk-dict create [--with SET] and then zelk-dict import --replace-keys of
// the user's entries write them: each base set's entries replace those of
// their keys, the chosen set ("" for none) fills in only keys that have
// none, and the user's entries replace any. Raises std::invalid_argument
// when chosen names no set a user may choose.
MemoryDictionary ComposeDictionary(const ShippedSets& sets, std::string_view chosen,
                                   const std::vector<base::DictionaryEntry>& user = {});

// Every split the sets give a character, whichever set is chosen: the
// splits that varied splits may replace (a user's own entry is kept).
class ShippedSplits {
  public:
    explicit ShippedSplits(const ShippedSets& sets);
    bool Holds(char32_t character, std::u16string_view split) const;
    bool Holds(const base::DictionaryEntry& entry) const;

  private:
    std::unordered_set<std::u16string> keyed_;  // the character, a tab, the split
};

}  // namespace zelk::text
