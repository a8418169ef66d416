#pragma once

#include <string_view>
#include <vector>

#include "base/DictionaryEntry.h"
#include "text/DictionaryComposition.h"

namespace zelk::builtin {

// The dictionary sets as built into the program (every set of
// data/sets.tsv but the alternatives), so that it needs no data file at run
// time.

// The set's file as built in; raises std::invalid_argument for a name that
// is none of them.
std::string_view SetTsv(std::string_view name);
// The set's entries, parsed.
std::vector<base::DictionaryEntry> SetEntries(std::string_view name);

// Every set built in, parsed.
text::ShippedSets BuiltinSets();
// The base sets' entries in order, as a new database merges them.
std::vector<base::DictionaryEntry> DefaultDictionaryEntries();

}  // namespace zelk::builtin
