#pragma once

#include <cstddef>
#include <string_view>

#include "lookup/DatabasePieces.h"
#include "text/PieceTable.h"

namespace zelk::lookup {

// The dictionary as a batch split of a large text uses it: each distinct
// character is looked up once, by LookupChar on the lookup cursor, and its
// piece is remembered for the rest of the run. Answers are therefore exactly
// the window's, whatever the database's comparison, key types or views, and
// entries that no character of the text matches cost nothing. Unlike the
// window, it keeps what it has read: an entry changed during the run shows
// only for characters not met before. The characters met for the first time
// in one part of a text are looked up inside one read transaction.
class CachedPieces : public text::PieceSource {
  public:
    explicit CachedPieces(db::TADOQuery& lookupCursor) : lookups_(lookupCursor) {}

    std::u16string_view PieceOf(std::u16string_view character) override;
    const text::PieceTable* Known() const override { return &known_; }
    void Pause() noexcept override { lookups_.Pause(); }

    // The number of distinct characters looked up so far.
    std::size_t size() const { return known_.size(); }

  private:
    DatabasePieces lookups_;
    // Every piece looked up, by code point (a lone surrogate stands for
    // itself and is never looked up).
    text::PieceTable known_;
};

}  // namespace zelk::lookup
