#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/MemoryDictionary.h"
#include "text/PieceFormat.h"
#include "text/SplitWalk.h"
#include "text/WordScope.h"

namespace zelk::session {

// What a split limits itself to and keeps whole: the words of --only and
// --keep, whether markup is kept, and the one character of each word of
// --only split with --one-per-word (text::SplitScopes, held).
struct SplitWords {
    std::shared_ptr<const text::WordScope> only = nullptr;
    std::shared_ptr<const text::WordScope> keep = nullptr;
    bool keepMarkup = false;
    std::shared_ptr<const text::ChosenCharacters> onePerWord = nullptr;
    // Varied splits: this run's own (it counts the characters it walks).
    std::shared_ptr<text::SplitVariation> vary = nullptr;
};

// A split under way, fed its text in parts. It keeps the dictionary and the
// words it started with, whatever the session changes meanwhile.
class SplitRun {
  public:
    SplitRun(std::shared_ptr<text::MemoryDictionary> dictionary, text::PieceFormat format,
             SplitWords words);
    SplitRun(const SplitRun&) = delete;
    SplitRun& operator=(const SplitRun&) = delete;

    // The next part of the text (whole characters), split as far as it can
    // be yet; the view holds until the next call.
    std::u16string_view Push(std::u16string_view part);
    // The end of the text: the rest, split.
    std::u16string_view Finish();
    // Whether the text held the separator between Chinese characters itself.
    bool SawAmbiguousSeparator() const { return format_.SawAmbiguousSeparator(); }
    // With one character per word: the occurrences left whole, their word
    // having no character to split.
    std::uint64_t WholeOccurrences() const { return walk_.WholeOccurrences(); }

  private:
    std::shared_ptr<text::MemoryDictionary> dictionary_;
    text::PieceFormat format_;
    SplitWords words_;
    text::SplitWalk walk_;
    std::u16string out_;
};

}  // namespace zelk::session
