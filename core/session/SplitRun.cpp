#include "session/SplitRun.h"

namespace zelk::session {

SplitRun::SplitRun(std::shared_ptr<text::MemoryDictionary> dictionary, text::PieceFormat format,
                   SplitWords words)
    : dictionary_(std::move(dictionary)),
      format_(std::move(format)),
      words_(std::move(words)),
      walk_(*dictionary_,
            [this](std::u16string_view character, std::u16string_view piece) {
                format_.Append(character, piece, out_);
            },
            {.only = words_.only.get(),
             .onePerWord = words_.onePerWord.get(),
             .keep = words_.keep.get(),
             .keepMarkup = words_.keepMarkup,
             .kept = [this](std::u16string_view character) { format_.AppendKept(character, out_); },
             .vary = words_.vary.get()}) {}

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
