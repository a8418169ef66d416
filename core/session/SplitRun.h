#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "text/PieceFormat.h"
#include "text/SplitVariation.h"
#include "text/SplitWalk.h"
#include "text/WordScope.h"
#include "text/WrittenText.h"

namespace zelk::session {

// What a split limits itself to and keeps whole: the words of --only and
// --keep, whether markup is kept, the one character of each word of --only
// split with --one-per-word, and the variation of --vary (text::SplitScopes,
// held).
struct SplitWords {
    std::shared_ptr<const text::WordScope> only = nullptr;
    std::shared_ptr<const text::WordScope> keep = nullptr;
    bool keepMarkup = false;
    std::shared_ptr<const text::ChosenCharacters> onePerWord = nullptr;
    // This run's own: it counts the characters it walks, over every text.
    std::shared_ptr<text::SplitVariation> vary = nullptr;
};

// Takes what a split wrote, in place of Push and Finish, which then give
// nothing: what each character wrote as soon as it is written (part 0: the
// window shows its progress so, and stops a split by raising), or at least
// part code units at a time and the rest at the end of each Push and Finish
// (a tool writes a long output in parts, without a call a character).
struct WrittenObserver {
    std::function<void(std::u16string_view written)> take;
    std::size_t part = 0;
};

// A split under way, fed its text in parts, one text after another. It keeps
// the pieces' source and the words it started with, whatever the session
// changes meanwhile.
class SplitRun {
  public:
    SplitRun(std::shared_ptr<text::PieceSource> source, text::PieceFormat format, SplitWords words,
             WrittenObserver observer = {});
    SplitRun(const SplitRun&) = delete;
    SplitRun& operator=(const SplitRun&) = delete;

    // The next part of the text (whole characters), split as far as it can
    // be yet; the view holds until the next call.
    std::u16string_view Push(std::u16string_view part);
    // The end of the text: the rest, split.
    std::u16string_view Finish();
    // Another text begins, with nothing before it; what the source has
    // looked up and the variation's count go on.
    void NextText();
    // The source ends its read of a store (the split waits for its text).
    void Pause() noexcept { source_->Pause(); }

    // Whether the text held the separator between Chinese characters itself.
    bool SawAmbiguousSeparator() const { return format_.SawAmbiguousSeparator(); }
    // With one character per word: the occurrences left whole, over every text.
    std::uint64_t WholeOccurrences() const { return wholeBefore_ + walk_->WholeOccurrences(); }

  private:
    // Writes a character's piece, or a character kept as it stands, and
    // hands over what the observer takes; inline, as the walk calls it for
    // nearly every character.
    void Write(std::u16string_view character, std::u16string_view piece) {
        format_.Append(character, piece, out_);
        // Handed over in parts: the run holds little, whatever the form makes.
        if (observer_.take && out_.size() >= observer_.part) HandOver();
    }
    void WriteKept(std::u16string_view character);
    // Gives the observer what was written and not yet taken.
    void HandOver();

    std::shared_ptr<text::PieceSource> source_;
    text::PieceFormat format_;
    SplitWords words_;
    WrittenObserver observer_;
    std::optional<text::SplitWalk> walk_;
    std::uint64_t wholeBefore_ = 0;
    text::WrittenText out_;
};

}  // namespace zelk::session
