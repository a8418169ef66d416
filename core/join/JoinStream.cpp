/*
 * Feeds text that arrives in parts through a Joiner and returns what can be written so far. Push
 * appends to pending_, lets markup_ decide which units are kept markup, and reads on from next_
 * only while enough lookahead has arrived and its markup is decided; Finish reads the rest and
 * clears the state. Without a separator each place is offered to the joiner with the text after
 * it; with one, runs of Chinese writing are offered as whole pieces and everything else stands as
 * single characters. The read front of pending_ is dropped once it reaches 65536 units.
 */
#include "join/JoinStream.h"

#include <algorithm>

#include "base/ChineseCharacters.h"
#include "base/Unicode.h"

namespace zelk::join {

namespace {

bool IsLineBreak(char16_t unit) {
    return unit == u'\n' || unit == u'\r';
}

// Read text is dropped from the front once there is this much of it.
constexpr std::size_t kDropAfter = 1 << 16;

}  // namespace

JoinStream::JoinStream(const Joiner& joiner, std::u16string separator, bool keepMarkup)
    : joiner_(joiner),
      separator_(std::move(separator)),
      path_(joiner.Model(), separator_.empty() ? joiner.LongestPiece() : 1),
      keepMarkup_(keepMarkup) {}

// scanned_ is how far characters have gone to markup_, decided_ how far kept_ holds answers. Each
// answer from Take is spread over the units of the oldest character not yet answered, whose length
// lengths_ remembers.
void JoinStream::ScanMarkup(bool atEnd) {
    if (!keepMarkup_) return;
    kept_.resize(pending_.size());
    while (scanned_ < pending_.size()) {
        // A surrogate pair cut between two parts waits for its second half.
        if (base::IsHighSurrogate(pending_[scanned_]) && scanned_ + 1 == pending_.size() && !atEnd)
            break;
        const std::size_t length = base::CharacterLength(pending_, scanned_);
        markup_.Push(base::CodePointOf(std::u16string_view(pending_).substr(scanned_, length)));
        lengths_.push_back(length);
        scanned_ += length;
    }
    // Finish runs before the last Take loop, so answers given then still reach kept_.
    if (atEnd) markup_.Finish();
    while (const std::optional<bool> kept = markup_.Take()) {
        for (std::size_t i = 0; i < lengths_.front(); ++i) kept_[decided_++] = *kept;
        lengths_.pop_front();
    }
}

std::u16string JoinStream::Push(std::u16string_view text) {
    pending_ += text;
    ScanMarkup(false);
    std::u16string out;
    if (separator_.empty()) {
        ReadPlaces(false, out);
    } else {
        ReadSeparated(false, out);
    }
    // Erasing the read front shifts every index into pending_ by next_; kept_ and its counters
    // exist only when markup is kept.
    if (next_ >= kDropAfter) {
        pending_.erase(0, next_);
        if (keepMarkup_) {
            kept_.erase(kept_.begin(), kept_.begin() + static_cast<std::ptrdiff_t>(next_));
            decided_ -= next_;
            scanned_ -= next_;
        }
        next_ = 0;
    }
    return out;
}

std::u16string JoinStream::Finish() {
    ScanMarkup(true);
    std::u16string out;
    if (separator_.empty()) {
        ReadPlaces(true, out);
    } else {
        // The run still being gathered is offered before path_ finishes.
        ReadSeparated(true, out);
        EndRun(out);
        stretchEndsChinese_ = false;
    }
    path_.Finish(out);
    evidence_ = {};
    pending_.clear();
    next_ = 0;
    kept_.clear();
    decided_ = 0;
    scanned_ = 0;
    return out;
}

void JoinStream::ReadPlaces(bool atEnd, std::u16string& out) {
    // A place can be read once every piece that may start there, and the
    // unit after it, has arrived.
    const std::size_t lookahead = joiner_.LongestPiece() + 2;
    // Example: with a longest piece of 4 units, a place is read only once 6 units from it have
    // arrived, unless atEnd. Undecided markup stops the loop until the next Push.
    for (; next_ < pending_.size() && (atEnd || pending_.size() - next_ >= lookahead); ++next_) {
        const std::size_t seen = std::min(pending_.size(), next_ + lookahead);
        if (!MarkupDecided(seen)) break;
        if (path_.Reached()) {
            // No reading crosses the edge of kept markup: a kept character
            // stands alone, and the text before it ends there.
            std::size_t end = pending_.size();
            if (Kept(next_)) {
                end = next_ + base::CharacterLength(pending_, next_);
            } else if (keepMarkup_) {
                // Otherwise the offered text stops at the first kept unit already seen, or at seen
                // when there is none; without markup it is all of pending_.
                end = next_;
                while (end < seen && !kept_[end]) ++end;
            }
            joiner_.OfferPlace(std::u16string_view(pending_).substr(0, end), next_, path_,
                               evidence_);
        }
        // Every place advances path_ and evidence_, offered or not.
        path_.Advance(out);
        evidence_.Advance();
    }
}

void JoinStream::Stand(char32_t character, std::u16string& out) {
    joiner_.OfferStanding(character, path_);
    path_.Advance(out);
}

void JoinStream::StandAll(std::u16string_view text, std::u16string& out) {
    // substr(i, 2) holds a whole surrogate pair.
    for (std::size_t i = 0; i < text.size(); i += base::CharacterLength(text, i))
        Stand(base::CodePointOf(text.substr(i, 2)), out);
}

void JoinStream::EndRun(std::u16string& out) {
    // An empty or too-long run, or one the joiner does not take as a piece, has each character
    // stand alone.
    if (!run_.empty() && !runTooLong_ && joiner_.OfferPiece(run_, path_)) {
        path_.Advance(out);
    } else {
        StandAll(run_, out);
    }
    run_.clear();
    runTooLong_ = false;
}

void JoinStream::ReadSeparated(bool atEnd, std::u16string& out) {
    // What a unit is needs the separator's length and one character more
    // after it.
    const std::size_t lookahead = separator_.size() + 2;
    const std::u16string_view text = pending_;
    while (next_ < text.size() && (atEnd || text.size() - next_ >= lookahead)) {
        const std::size_t i = next_;
        if (!MarkupDecided(std::min(text.size(), i + lookahead))) break;
        if (Kept(i)) {
            const std::size_t length = base::CharacterLength(text, i);
            EndRun(out);
            Stand(base::CodePointOf(text.substr(i, length)), out);
            stretchEndsChinese_ = false;
            next_ += length;
            continue;
        }
        if (IsLineBreak(text[i])) {
            // Each line is read on its own.
            EndRun(out);
            path_.Finish(out);
            // The break goes to out only after path_ has finished the line.
            out += text[i];
            stretchEndsChinese_ = false;
            ++next_;
            continue;
        }
        if (text.compare(i, separator_.size(), separator_) == 0) {
            const std::size_t after = i + separator_.size();
            // The separator is dropped only between Chinese writing: the stretch before ended in
            // it and the character after is Chinese writing and not kept. Example: Chinese,
            // separator, Chinese drops it; Latin letter, separator, Chinese keeps it as text.
            const bool written = stretchEndsChinese_ && after < text.size() && !Kept(after) &&
                                 base::IsChineseWriting(base::CodePointOf(text.substr(after, 2)));
            EndRun(out);
            if (!written) StandAll(separator_, out);  // the text's own
            stretchEndsChinese_ = false;
            next_ = after;
            continue;
        }
        const std::size_t length = base::CharacterLength(text, i);
        const char32_t character = base::CodePointOf(text.substr(i, length));
        next_ += length;
        if (base::IsChineseWriting(character)) {
            stretchEndsChinese_ = true;
            // Once a run has grown past the longest piece, its remaining Chinese characters stand
            // one by one until something ends the run.
            if (runTooLong_) {
                Stand(character, out);
                continue;
            }
            run_ += text.substr(i, length);
            if (run_.size() > joiner_.LongestPiece()) {
                // Too long for any piece: all of it stands as it is, and
                // so does the rest of the run.
                StandAll(run_, out);
                run_.clear();
                runTooLong_ = true;
            }
            continue;
        }
        EndRun(out);
        Stand(character, out);
        stretchEndsChinese_ = false;
    }
}

}  // namespace zelk::join
