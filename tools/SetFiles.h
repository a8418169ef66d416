#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/DictionaryEntry.h"
#include "text/DictionaryComposition.h"

namespace zelk::tool {

// A shipped set's entries (a name of data/sets.tsv): the installed file
// when there is one, so that it can be looked at and changed there, else
// the copy built into the tool.
std::vector<base::DictionaryEntry> NamedSetEntries(std::string_view name);

// The shipped sets a run over a database needs beside it: none for a plain
// split (the database holds the dictionary); the built-in ones when a set is
// chosen ("" for none: a name no user may choose is left to the session to
// refuse), with that set as NamedSetEntries reads it, or when a split varies.
text::ShippedSets RunSets(std::string_view chosen, bool varies);

// The sets a user may choose, one a line with what it adds, for --help.
std::string SetListing();
// The same as (name, what it adds), for the manual pages.
std::vector<std::pair<std::string_view, std::string_view>> ChosenSets();

}  // namespace zelk::tool
