#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "join/JoinStream.h"
#include "join/Joiner.h"

namespace zelk::session {

// A reading back under way, fed its text in parts, one text after another.
// It keeps the joiner it started with, whatever the session changes
// meanwhile.
class JoinRun {
  public:
    // separator: the one the split was written with; empty for none.
    // keepMarkup: markup stands as it is (join::JoinStream).
    JoinRun(std::shared_ptr<const join::Joiner> joiner, std::u16string separator,
            bool keepMarkup = false);
    JoinRun(const JoinRun&) = delete;
    JoinRun& operator=(const JoinRun&) = delete;

    // The next part of the text: what is read back already.
    std::u16string Push(std::u16string_view part) { return stream_->Push(part); }
    // The end of the text: the rest, read back.
    std::u16string Finish() { return stream_->Finish(); }
    // Another text begins, with nothing before it.
    void NextText();

  private:
    std::shared_ptr<const join::Joiner> joiner_;
    std::u16string separator_;
    bool keepMarkup_;
    std::optional<join::JoinStream> stream_;
};

}  // namespace zelk::session
