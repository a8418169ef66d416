#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/DictionaryEntry.h"
#include "text/SplitWalk.h"

namespace zelk::session {

// A dictionary kept outside the program's memory (the database, which the
// lookup floor serves): a split looks its characters up there, as the
// window always has, and what needs every entry (a join, the part finder,
// one character per word, a set chosen for one run) reads them all.
class StoredDictionary {
  public:
    virtual ~StoredDictionary() = default;
    // The pieces for one split: every occurrence looked up, or each
    // distinct character once and remembered for the split.
    virtual std::unique_ptr<text::PieceSource> Pieces(bool everyOccurrence) = 0;
    // Whether a character (a code point) has an entry, as a lookup finds
    // it; the test lives as long as the store.
    virtual std::function<bool(char32_t character)> EntryTest() = 0;
    // Every entry, in the store's order.
    virtual std::vector<base::DictionaryEntry> Entries() = 0;
};

}  // namespace zelk::session
