/*
 * Decides, character by character, whether each character of a text is written split, whole or
 * kept, and hands each one over in order. Push runs every code point through the only and keep
 * word covers and, when set, the markup reader. A character waits until no half-matched word could
 * still cover it and its markup is known; then HandOverOne writes it. Finish hands over whatever
 * still waits and resets the covers, while indices keep counting across texts.
 */
#include "text/SplitWalk.h"

#include <algorithm>

namespace zelk::text {

std::u16string_view SplitWalk::PieceOf(std::u16string_view character) {
    // A lone surrogate is no character of any dictionary: it stands for a
    // byte of text in another encoding (base::InvalidBytes::Escaped), or for
    // nothing a dictionary could name.
    if (character.size() == 1 &&
        (base::IsHighSurrogate(character[0]) || base::IsLowSurrogate(character[0])))
        return character;
    return source_.PieceOf(character);
}

void SplitWalk::Push(std::u16string_view text) {
    if (!Scoped()) return PushUnscoped(text, receiver_);
    const base::AtScopeEnd pause([this] { source_.Pause(); });
    // The markup of the whole part is looked at once.
    if (scopes_.keepMarkup) {
        // Every code point goes to markup_ before the walk below, so markup_ has seen the whole
        // part before Take is asked about it.
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t length = base::CharacterLength(text, i);
            markup_.Push(base::CodePointOf(text.substr(i, length)));
            i += length;
        }
    }
    for (std::size_t i = 0; i < text.size();) {
        const std::u16string_view character = text.substr(i, base::CharacterLength(text, i));
        i += character.size();
        const char32_t codePoint = base::CodePointOf(character);
        if (scopes_.only) {
            const std::size_t covers = only_.Next(*scopes_.only, codePoint, pushed_, coverSteps_);
            if (covers > 0 && scopes_.onePerWord) {
                const auto chosen =
                    scopes_.onePerWord->find(scopes_.only->WordEndingAt(only_.State()));
                if (chosen == scopes_.onePerWord->end()) {
                    ++wholeOccurrences_;
                } else {
                    // Marks the word's chosen character by its offset in the word. A
                    // three-character word ending at index 9 starts at 7, and offset 1 marks index
                    // 8.
                    chosen_.insert(pushed_ + 1 - covers + chosen->second);
                }
            }
        }
        if (scopes_.keep) keep_.Next(*scopes_.keep, codePoint, pushed_, coverSteps_);
        const std::uint64_t index = pushed_++;
        // Most characters are decided at once, with nothing waiting before
        // them: handed over straight away.
        if (waiting_.empty() && Open() == 0) {
            const std::optional<bool> markupKept =
                scopes_.keepMarkup ? markup_.Take() : std::optional<bool>(false);
            if (markupKept) {
                HandOverOne(character, index, *markupKept);
                continue;
            }
        }
        waiting_.emplace_back(character);
        if (scopes_.keepMarkup) {
            while (markupKept_.size() < waiting_.size()) {
                const std::optional<bool> kept = markup_.Take();
                if (!kept) break;
                markupKept_.push_back(*kept);
            }
        }
        HandOver(Decided());
    }
}

std::size_t SplitWalk::Open() const {
    std::size_t open = 0;
    if (scopes_.only) open = std::max(open, only_.Open(*scopes_.only));
    if (scopes_.keep) open = std::max(open, keep_.Open(*scopes_.keep));
    return open;
}

std::size_t SplitWalk::Decided() const {
    // The last Open characters could still be covered by a word that has not ended yet. With 5
    // waiting and 2 open, only the first 3 are decided.
    std::size_t decided = waiting_.size() - std::min(waiting_.size(), Open());
    if (scopes_.keepMarkup) decided = std::min(decided, markupKept_.size());
    return decided;
}

std::size_t SplitWalk::Cover::Next(const WordScope& scope, char32_t character, std::uint64_t index,
                                   std::uint64_t& steps) {
    std::size_t covers = 0;
    state_ = scope.Next(state_, character, covers);
    if (covers == 0) return 0;
    const std::uint64_t first = index + 1 - covers;
    // An occurrence that starts no later than a waiting one and ends later
    // covers all that one covers from here on.
    while (!occurrences_.empty() && occurrences_.back().first >= first) {
        occurrences_.pop_back();
        ++steps;
    }
    // steps counts each push and pop, as a measure of the covers' work.
    occurrences_.push_back({first, index});
    ++steps;
    return covers;
}

bool SplitWalk::Cover::Covered(std::uint64_t index, std::uint64_t& steps) {
    // An occurrence that ends before index can cover no later character; this relies on indices
    // being asked in rising order.
    while (!occurrences_.empty() && occurrences_.front().last < index) {
        occurrences_.pop_front();
        ++steps;
    }
    return !occurrences_.empty() && occurrences_.front().first <= index;
}

// Drops chosen indices below this one as past; like Covered, this needs indices asked in rising
// order.
bool SplitWalk::IsChosen(std::uint64_t index) {
    while (!chosen_.empty() && *chosen_.begin() < index) chosen_.erase(chosen_.begin());
    return !chosen_.empty() && *chosen_.begin() == index;
}

void SplitWalk::Cover::Restart() {
    state_ = WordScope::Start();
    occurrences_.clear();
}

void SplitWalk::HandOver(std::size_t count) {
    for (; count > 0; --count) {
        const std::u16string next = std::move(waiting_.front());
        waiting_.pop_front();
        bool markupKept = false;
        if (scopes_.keepMarkup) {
            markupKept = markupKept_.front();
            markupKept_.pop_front();
        }
        // After the pop, pushed_ - waiting_.size() - 1 is this character's index: with 10 pushed
        // and 3 waiting before the pop, it gives 7.
        HandOverOne(next, pushed_ - waiting_.size() - 1, markupKept);
    }
}

void SplitWalk::HandOverOne(std::u16string_view character, std::uint64_t index, bool markupKept) {
    const bool kept = markupKept || (scopes_.keep && keep_.Covered(index, coverSteps_));
    // A kept character still passes through Varied, then goes to the kept callback instead of the
    // receiver.
    if (kept && scopes_.kept) {
        Varied(character, character);
        scopes_.kept(character);
    } else if (kept ||
               (scopes_.only &&
                !(scopes_.onePerWord ? IsChosen(index) : only_.Covered(index, coverSteps_)))) {
        // A character is written whole when it is kept without a kept callback, or is outside the
        // only scope, or is not the chosen one of its word in one-per-word mode.
        receiver_(character, Readable(Varied(character, character)));
    } else {
        receiver_(character, Readable(Varied(character, PieceOf(character))));
    }
}

void SplitWalk::Finish() {
    const base::AtScopeEnd pause([this] { source_.Pause(); });
    // markup_ is finished, and all its remaining answers are queued before every waiting character
    // is handed over.
    if (scopes_.keepMarkup) {
        markup_.Finish();
        while (const std::optional<bool> kept = markup_.Take()) markupKept_.push_back(*kept);
    }
    HandOver(waiting_.size());
    // pushed_ is not reset here, so the next text's indices continue from this point.
    only_.Restart();
    keep_.Restart();
    chosen_.clear();
}

void SplitSentence(std::u16string_view sentence, PieceSource& source,
                   const PieceReceiver& receiver) {
    SplitWalk walk(source, receiver);
    walk.Push(sentence);
    walk.Finish();
}

}  // namespace zelk::text
