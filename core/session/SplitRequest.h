#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "text/InputFault.h"
#include "text/WordScope.h"

namespace zelk::session {

// Words a split is limited to or keeps whole: the scope that finds them,
// and the words themselves (one character per word chooses among them).
struct WordChoice {
    std::shared_ptr<const text::WordScope> scope = nullptr;
    std::vector<std::u16string> words = {};
    bool Given() const { return scope != nullptr; }
};
// The words, checked (text::CheckWords: an InputFault naming a word that
// can match nothing) and found by one scope. A page builds large lists in
// steps (text::WordScopeBuilder) and fills WordChoice itself.
WordChoice ChooseWords(std::vector<std::u16string> words);

// What a split is asked for, as every front end asks it: the tools' option
// tables fill it, the page's options map onto it field by field.
struct SplitRequest {
    std::string set = {};     // a set to choose (data/sets.tsv), "" for the session's
    WordChoice only = {};     // --only: split only inside these words
    WordChoice keep = {};     // --keep: never split inside these words
    bool onePerWord = false;  // --one-per-word: one character of each --only word
    bool keepMarkup = false;  // --keep-markup
    std::optional<std::uint32_t> seed = {};        // --vary SEED
    std::optional<std::u16string> separator = {};  // --separator TEXT
    std::optional<std::u16string> mark = {};       // --mark FORMAT
    // A dictionary kept in a store is looked up at each occurrence, as the
    // window does, rather than each distinct character once (--per-char).
    bool everyOccurrence = false;
};

// What a reading back is asked for.
struct JoinRequest {
    std::string set = {};           // the set the split was made with, "" for the session's
    std::u16string separator = {};  // the one the split was written with, "" for none
    bool keepMarkup = false;
};

// The fault of a set to choose ("" for none) that no user may choose, or
// nothing.
std::optional<text::InputFault> CheckSet(const std::string& name);
// The first fault that refuses the request, or nothing. A separator that
// could not be read back is no fault of a split (it is written as asked);
// the caller warns with text::PieceFormat::CheckReadBackSeparator.
std::optional<text::InputFault> CheckRequest(const SplitRequest& request);
std::optional<text::InputFault> CheckRequest(const JoinRequest& request);

}  // namespace zelk::session
