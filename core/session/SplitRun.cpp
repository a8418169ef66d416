#include "session/SplitRun.h"

namespace zelk::session {

SplitRun::SplitRun(std::shared_ptr<text::PieceSource> source, text::PieceFormat format,
                   SplitWords words, WrittenObserver observer)
    : source_(std::move(source)),
      format_(std::move(format)),
      words_(std::move(words)),
      observer_(std::move(observer)) {
    NextText();
}

void SplitRun::NextText() {
    if (walk_) wholeBefore_ += walk_->WholeOccurrences();
    format_.Restart();
    walk_.emplace(
        *source_,
        [this](std::u16string_view character, std::u16string_view piece) {
            Write(character, piece, false);
        },
        text::SplitScopes{
            .only = words_.only.get(),
            .onePerWord = words_.onePerWord.get(),
            .keep = words_.keep.get(),
            .keepMarkup = words_.keepMarkup,
            .kept = [this](std::u16string_view character) { Write(character, {}, true); },
            .vary = words_.vary.get()});
}

void SplitRun::Write(std::u16string_view character, std::u16string_view piece, bool kept) {
    if (kept) {
        format_.AppendKept(character, out_);
    } else {
        format_.Append(character, piece, out_);
    }
    if (observer_) {
        // Handed over at once: the run holds nothing, whatever the form makes.
        observer_(out_);
        out_.clear();
    }
}

std::u16string_view SplitRun::Push(std::u16string_view part) {
    out_.clear();
    walk_->Push(part);
    return out_;
}

std::u16string_view SplitRun::Finish() {
    out_.clear();
    walk_->Finish();
    return out_;
}

}  // namespace zelk::session
