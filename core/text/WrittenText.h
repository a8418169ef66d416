#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace zelk::text {

// How many code units can be read from the start of every piece the walk
// hands over, whatever its length: a piece is copied as one word of four
// units, and only its own units are counted.
inline constexpr std::size_t kPieceReadAhead = 4;

// The text a split writes before it is handed over, in room made ahead: a
// piece of a few units, nearly every character's, costs one copy of a word
// and one test of room, with no call.
class WrittenText {
  public:
    // A piece as the walk hands it over (kPieceReadAhead units readable).
    void AppendPiece(std::u16string_view piece) {
        if (piece.size() <= kPieceReadAhead && capacity_ - size_ >= kPieceReadAhead) {
            std::memcpy(units_.get() + size_, piece.data(), kPieceReadAhead * sizeof(char16_t));
            size_ += piece.size();
            return;
        }
        Append(piece);
    }
    void Append(std::u16string_view text);
    WrittenText& operator+=(std::u16string_view text) {
        Append(text);
        return *this;
    }

    std::u16string_view view() const { return {units_.get(), size_}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Empties the text, keeping its room.
    void clear() { size_ = 0; }

  private:
    std::unique_ptr<char16_t[]> units_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace zelk::text
