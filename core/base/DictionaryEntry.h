#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace zelk::base {

// How the table stores a cell. The program writes text, but another program
// may have written a cell as a blob: the same bytes, which a text lookup
// never matches, so a restore must give it back as a blob.
enum class CellKind : unsigned char { Text, Blob };

// One dictionary entry, as a row of chr12 holds it: the key and its
// replacement (null when absent), as UTF-8 text, each with its cell's kind.
struct DictionaryEntry {
    DictionaryEntry() = default;
    DictionaryEntry(std::string key, std::optional<std::string> replacement,
                    CellKind keyKind = CellKind::Text, CellKind replacementKind = CellKind::Text)
        : key(std::move(key)),
          replacement(std::move(replacement)),
          keyKind(keyKind),
          replacementKind(replacementKind) {}

    std::string key;
    std::optional<std::string> replacement;
    CellKind keyKind = CellKind::Text;
    CellKind replacementKind = CellKind::Text;
    bool operator==(const DictionaryEntry&) const = default;
};

// What entries merged into a dictionary do to a key that has an entry
// already. Within one merge, a later entry for a key the merge itself wrote
// replaces the earlier one, whatever the policy.
enum class MergePolicy {
    KeepExisting,  // the key keeps its entry: only new keys are added
    ReplaceKeys,   // the key's first entry is changed, as the maintenance panel's save does
    ReplaceAll,    // a restore: the dictionary is emptied, then every entry is a row, in order
};

// What a merge did, counted by entry.
struct ImportSummary {
    std::size_t added = 0;     // rows added
    std::size_t changed = 0;   // rows that were there before, changed
    std::size_t kept = 0;      // entries not written: their key has an entry already
    std::size_t repeated = 0;  // entries for a key an earlier entry of the merge wrote
};

}  // namespace zelk::base
