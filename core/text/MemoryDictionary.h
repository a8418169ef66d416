#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/DictionaryEntry.h"
#include "text/PieceTable.h"
#include "text/SplitWalk.h"

namespace zelk::text {

// The dictionary held in memory, with the database's rules, so that a
// program without the database (the browser edition) splits and joins as
// zelk-split does: rows in order, a key matched as the key column compares
// (ASCII letters in either case), the first row of a key the one a lookup
// finds, and the merges of zelk-dict import.
class MemoryDictionary : public PieceSource {
  public:
    // Merges entries in order, as an import with this policy writes them
    // into the database, and counts as it counts.
    base::ImportSummary Merge(const std::vector<base::DictionaryEntry>& entries,
                              base::MergePolicy policy);
    // Deletes the first row whose key equals key; false when none has it.
    bool Remove(std::string_view key);

    // The first row whose key equals key, or nothing when no row has it.
    const base::DictionaryEntry* Find(std::string_view key) const;
    // The piece of one character (a code point), as LookupChar gives it: its
    // first row's replacement (empty for null), or nothing without a row.
    const std::u16string* PieceFor(char32_t character) const;
    // The walk's piece: that piece, or the character itself.
    std::u16string_view PieceOf(std::u16string_view character) override;
    const PieceTable* Known() const override { return &known_; }

    // Every row, in order.
    const std::vector<base::DictionaryEntry>& Entries() const& { return rows_; }
    // The rows of a dictionary no longer needed, without a copy.
    std::vector<base::DictionaryEntry> Entries() && { return std::move(rows_); }

    // Whether two keys are equal as the key column compares them.
    static bool SameKey(std::string_view a, std::string_view b) { return Folded(a) == Folded(b); }

  private:
    static std::string Folded(std::string_view key);
    // The index of first rows that an entry's key belongs to, and its key
    // there: a blob key compares byte for byte and no text lookup finds it.
    std::unordered_map<std::string, std::size_t>& FirstRows(const base::DictionaryEntry& entry);
    static std::string IndexKey(const base::DictionaryEntry& entry);
    std::size_t Write(std::size_t row, const base::DictionaryEntry& entry);
    // Adds a row at the end; only the first row of a key is found.
    void Append(const base::DictionaryEntry& entry);

    std::vector<base::DictionaryEntry> rows_;
    std::unordered_map<std::string, std::size_t> firstRow_;      // by folded key
    std::unordered_map<std::string, std::size_t> firstBlobRow_;  // blob keys, by their bytes
    // The pieces of the one-character keys by their folded character, for
    // splitting.
    std::unordered_map<char32_t, std::u16string> pieces_;
    // The walk's pieces of the characters split so far, those without an
    // entry included; forgotten whenever an entry is written.
    PieceTable known_;
};

}  // namespace zelk::text
