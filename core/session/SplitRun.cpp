/*
 * Drives one split. Each text gets a fresh SplitWalk over the shared piece source, whose callbacks
 * write into the format's buffer. Push and Finish return that buffer or hand it to the observer.
 * The whole-occurrence count and the variation last across NextText.
 */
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
    // The walk about to be replaced holds this text's whole occurrences; adding them first keeps
    // WholeOccurrences a total over every text.
    if (walk_) wholeBefore_ += walk_->WholeOccurrences();
    format_.Restart();
    walk_.emplace(
        *source_,
        [this](std::u16string_view character, std::u16string_view piece) {
            Write(character, piece);
        },
        text::SplitScopes{.only = words_.only.get(),
                          .onePerWord = words_.onePerWord.get(),
                          .keep = words_.keep.get(),
                          .keepMarkup = words_.keepMarkup,
                          .kept = [this](std::u16string_view character) { WriteKept(character); },
                          .vary = words_.vary.get()});
}

void SplitRun::WriteKept(std::u16string_view character) {
    format_.AppendKept(character, out_);
    if (observer_.take && out_.size() >= observer_.part) HandOver();
}

void SplitRun::HandOver() {
    if (out_.empty()) return;
    observer_.take(out_.view());
    out_.clear();
}

std::u16string_view SplitRun::Push(std::u16string_view part) {
    // Cleared on each call, so the view holds only what this part wrote; with an observer,
    // HandOver leaves it empty.
    out_.clear();
    if (walk_->Scoped()) {
        walk_->Push(part);
    } else {
        // Each piece written with no call a character.
        walk_->PushUnscoped(part, [this](std::u16string_view character, std::u16string_view piece) {
            Write(character, piece);
        });
    }
    if (observer_.take) HandOver();
    return out_.view();
}

std::u16string_view SplitRun::Finish() {
    out_.clear();
    // Flushes what the walk still holds back, such as an unfinished word.
    walk_->Finish();
    if (observer_.take) HandOver();
    return out_.view();
}

}  // namespace zelk::session
