/*
 * Holds dictionary rows in a vector and two maps from a key to the first row holding it: text keys
 * folded to ASCII lower case, blob keys by their bytes. Write stores a row, indexes it when
 * appended, and for a one-character text key records its replacement as that character's piece,
 * clearing the cache of walk pieces. Merge and Append build on Write. Remove rebuilds every index
 * by re-appending the remaining rows, since row numbers after the erased one shift. PieceOf
 * answers from the cache first, then from the pieces.
 */
#include "text/MemoryDictionary.h"

#include <unordered_set>

#include "base/Unicode.h"

namespace zelk::text {

using base::DictionaryEntry;
using base::MergePolicy;

namespace {

// Only ASCII A to Z fold, as in Folded for whole keys, so any other character keeps its own case.
char32_t FoldedCharacter(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

}  // namespace

std::string MemoryDictionary::Folded(std::string_view key) {
    std::string folded(key);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

std::unordered_map<std::string, std::size_t>& MemoryDictionary::FirstRows(
    const DictionaryEntry& entry) {
    return entry.keyKind == base::CellKind::Blob ? firstBlobRow_ : firstRow_;
}

std::string MemoryDictionary::IndexKey(const DictionaryEntry& entry) {
    return entry.keyKind == base::CellKind::Blob ? entry.key : Folded(entry.key);
}

std::size_t MemoryDictionary::Write(std::size_t row, const DictionaryEntry& entry) {
    // Callers pass rows_.size() only for a key not yet indexed, so the new row becomes its key's
    // first row; a smaller row overwrites in place and its index stays as it was.
    if (row == rows_.size()) {
        rows_.push_back(entry);
        FirstRows(entry).emplace(IndexKey(entry), row);
    } else {
        rows_[row] = entry;
    }
    if (entry.keyKind == base::CellKind::Blob) return row;
    const std::u16string key = base::Utf8ToUtf16(entry.key);
    // Only a one-character text key sets a piece; a null replacement gives the empty piece.
    if (base::IsOneCharacter(key)) {
        pieces_[FoldedCharacter(base::CodePointOf(key))] =
            base::Utf8ToUtf16(entry.replacement.value_or(""));
        if (known_.size() > 0) known_.Clear();
    }
    return row;
}

void MemoryDictionary::Append(const DictionaryEntry& entry) {
    if (FirstRows(entry).contains(IndexKey(entry))) {
        // No Write here, so a later row of a key sets no piece and the earlier row keeps answering
        // Find and PieceFor.
        rows_.push_back(entry);  // a later row of its key, found by no lookup
    } else {
        Write(rows_.size(), entry);
    }
}

base::ImportSummary MemoryDictionary::Merge(const std::vector<DictionaryEntry>& entries,
                                            MergePolicy policy) {
    base::ImportSummary summary;
    if (policy == MergePolicy::ReplaceAll) {
        // A restore, as the database takes it: every entry a row.
        *this = MemoryDictionary();
        for (const DictionaryEntry& entry : entries) Append(entry);
        summary.added = entries.size();
        return summary;
    }
    // Holds the rows this merge wrote, so a key repeated within entries overwrites even under
    // KeepExisting: "a" then "A" into an empty dictionary counts one added, one repeated, and row
    // 0 ends as the "A" entry.
    std::unordered_set<std::size_t> written;
    for (const DictionaryEntry& entry : entries) {
        const auto& firstRows = FirstRows(entry);
        const auto it = firstRows.find(IndexKey(entry));
        if (it == firstRows.end()) {
            written.insert(Write(rows_.size(), entry));
            ++summary.added;
            continue;
        }
        const bool own = written.contains(it->second);
        if (policy == MergePolicy::KeepExisting && !own) {
            ++summary.kept;
            continue;
        }
        ++(own ? summary.repeated : summary.changed);
        written.insert(Write(it->second, entry));
    }
    return summary;
}

bool MemoryDictionary::Remove(std::string_view key) {
    // Only the text index is searched, so a blob key's row is never removed here.
    const auto it = firstRow_.find(Folded(key));
    if (it == firstRow_.end()) return false;
    std::vector<DictionaryEntry> rows = std::move(rows_);
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(it->second));
    // The indexes follow the rows: made anew, as the rows now stand.
    *this = MemoryDictionary();
    for (const DictionaryEntry& row : rows) Append(row);
    return true;
}

const DictionaryEntry* MemoryDictionary::Find(std::string_view key) const {
    const auto it = firstRow_.find(Folded(key));
    return it == firstRow_.end() ? nullptr : &rows_[it->second];
}

const std::u16string* MemoryDictionary::PieceFor(char32_t character) const {
    // ASCII letters find the row of either case, as the key column compares.
    const auto it = pieces_.find(FoldedCharacter(character));
    return it == pieces_.end() ? nullptr : &it->second;
}

std::u16string_view MemoryDictionary::PieceOf(std::u16string_view character) {
    const char32_t codePoint = base::CodePointOf(character);
    std::u16string_view known;
    // A miss is cached as well, holding the piece, or the character itself when no row gives one.
    if (known_.Find(codePoint, known)) return known;
    const std::u16string* piece = PieceFor(codePoint);
    return known_.Add(codePoint, piece ? std::u16string_view(*piece) : character);
}

}  // namespace zelk::text
