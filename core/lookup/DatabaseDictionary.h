#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "database/AdoQuery.h"
#include "session/StoredDictionary.h"

namespace zelk::lookup {

// The dictionary database as the session's store: a split's pieces by
// LookupChar on the lookup cursor (DatabasePieces, or CachedPieces for each
// distinct character once), coverage by HasEntry, every entry by an export.
class DatabaseDictionary : public session::StoredDictionary {
  public:
    explicit DatabaseDictionary(db::TADOQuery& lookupCursor) : cursor_(lookupCursor) {}

    std::unique_ptr<text::PieceSource> Pieces(bool everyOccurrence) override;
    std::function<bool(char32_t character)> EntryTest() override;
    std::vector<base::DictionaryEntry> Entries() override;

  private:
    db::TADOQuery& cursor_;
};

}  // namespace zelk::lookup
