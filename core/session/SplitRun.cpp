#include "session/SplitRun.h"

namespace zelk::session {

SplitRun::SplitRun(std::shared_ptr<text::MemoryDictionary> dictionary, text::PieceFormat format,
                   std::shared_ptr<const text::WordScope> scope)
    : dictionary_(std::move(dictionary)),
      format_(std::move(format)),
      scope_(std::move(scope)),
      walk_(
          *dictionary_,
          [this](std::u16string_view character, std::u16string_view piece) {
              format_.Append(character, piece, out_);
          },
          scope_.get()) {}

std::u16string_view SplitRun::Push(std::u16string_view part) {
    out_.clear();
    walk_.Push(part);
    return out_;
}

std::u16string_view SplitRun::Finish() {
    out_.clear();
    walk_.Finish();
    return out_;
}

}  // namespace zelk::session
