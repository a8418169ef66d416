/*
 * Hands out piece sources and entry tests over one lookup cursor: a lookup for every occurrence,
 * or a cached one for each distinct character.
 */
#include "lookup/DatabaseDictionary.h"

#include "database/DictionaryDatabase.h"
#include "database/ReadTransaction.h"
#include "lookup/CachedPieces.h"
#include "lookup/DatabasePieces.h"

namespace zelk::lookup {

std::unique_ptr<text::PieceSource> DatabaseDictionary::Pieces(bool everyOccurrence) {
    if (everyOccurrence) return std::make_unique<DatabasePieces>(cursor_);
    return std::make_unique<CachedPieces>(cursor_);
}

std::function<bool(char32_t character)> DatabaseDictionary::EntryTest() {
    // One read for all the lookups, ended with the test.
    auto transaction = std::make_shared<db::ReadTransaction>(cursor_.Connection());
    // The test captures this, so it must not outlive the dictionary. The shared transaction lives
    // as long as the test does, and Begin runs before every lookup.
    return [this, transaction](char32_t character) {
        transaction->Begin();
        return HasEntry(cursor_, character);
    };
}

std::vector<base::DictionaryEntry> DatabaseDictionary::Entries() {
    return db::ExportDictionary(cursor_.Connection());
}

}  // namespace zelk::lookup
