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
    // Handed over in parts: the run holds little, whatever the form makes.
    if (observer_.take && out_.size() >= observer_.part) HandOver();
}

void SplitRun::HandOver() {
    if (out_.empty()) return;
    observer_.take(out_);
    out_.clear();
}

std::u16string_view SplitRun::Push(std::u16string_view part) {
    out_.clear();
    walk_->Push(part);
    if (observer_.take) HandOver();
    return out_;
}

std::u16string_view SplitRun::Finish() {
    out_.clear();
    walk_->Finish();
    if (observer_.take) HandOver();
    return out_;
}

}  // namespace zelk::session
