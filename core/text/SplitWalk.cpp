#include "text/SplitWalk.h"

#include <algorithm>

#include "base/AtScopeEnd.h"
#include "base/Unicode.h"

namespace zelk::text {

void SplitWalk::Push(std::u16string_view text) {
    const base::AtScopeEnd pause([this] { source_.Pause(); });
    for (std::size_t i = 0; i < text.size();) {
        const std::u16string_view character = text.substr(i, base::CharacterLength(text, i));
        i += character.size();
        if (!scope_) {
            receiver_(character, source_.PieceOf(character));
            continue;
        }
        std::size_t covers = 0;
        state_ = scope_->Next(state_, base::CodePointOf(character), covers);
        waiting_.emplace_back(character);
        if (covers > 0) AddOccurrence(pushed_ + 1 - covers, pushed_);
        ++pushed_;
        HandOver(waiting_.size() - std::min(waiting_.size(), scope_->Open(state_)));
    }
}

void SplitWalk::AddOccurrence(std::uint64_t first, std::uint64_t last) {
    // An occurrence that starts no later than a waiting one and ends later
    // covers all that one covers from here on.
    while (!occurrences_.empty() && occurrences_.back().first >= first) {
        occurrences_.pop_back();
        ++coverSteps_;
    }
    occurrences_.push_back({first, last});
    ++coverSteps_;
}

bool SplitWalk::Covered(std::uint64_t index) {
    while (!occurrences_.empty() && occurrences_.front().last < index) {
        occurrences_.pop_front();
        ++coverSteps_;
    }
    return !occurrences_.empty() && occurrences_.front().first <= index;
}

void SplitWalk::HandOver(std::size_t count) {
    for (; count > 0; --count) {
        const std::u16string next = std::move(waiting_.front());
        waiting_.pop_front();
        const std::uint64_t index = pushed_ - waiting_.size() - 1;
        receiver_(next, Covered(index) ? source_.PieceOf(next) : std::u16string_view(next));
    }
}

void SplitWalk::Finish() {
    const base::AtScopeEnd pause([this] { source_.Pause(); });
    HandOver(waiting_.size());
    state_ = WordScope::Start();
    occurrences_.clear();
}

void SplitSentence(std::u16string_view sentence, PieceSource& source,
                   const PieceReceiver& receiver) {
    SplitWalk walk(source, receiver);
    walk.Push(sentence);
    walk.Finish();
}

}  // namespace zelk::text
