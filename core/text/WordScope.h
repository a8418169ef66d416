#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/EdgeTable.h"
#include "text/InputFault.h"

namespace zelk::text {

class WordScopeBuilder;

// The words whose characters alone a split splits (zelk-split --only): all
// occurrences in a text found at once by one automaton over the words (Aho
// and Corasick), whatever their number, as the text streams by. Words match
// exactly, character by character (a surrogate pair is one character);
// occurrences may overlap or touch.
class WordScope {
  public:
    // words: each with a Chinese character in it (CheckWords).
    explicit WordScope(const std::vector<std::u16string>& words);

    // The matcher's place in a text; a new text starts at Start().
    using State = std::uint32_t;
    static constexpr State Start() { return 0; }
    // Moves on by one character; gives the new state, and in `covers` how
    // many characters back from this one (itself included) an occurrence
    // that ends here reaches: 0 when none ends here.
    State Next(State state, char32_t character, std::size_t& covers) const;
    // How many of the last characters may still begin an occurrence: those
    // before them are decided.
    std::size_t Open(State state) const { return nodes_[state].depth; }
    // Which word the occurrence that ends in state is of (its longest, when
    // several end there), as the scope names words: by their last state.
    // 0 when none ends there.
    State WordEndingAt(State state) const { return nodes_[state].longestWord; }
    // The name of a word of the scope; 0 when it is none of them.
    State WordNamed(std::u16string_view word) const;

  private:
    friend class WordScopeBuilder;
    WordScope() : nodes_(1) {}

    struct Node {
        std::uint32_t depth = 0;        // characters from the root
        std::uint32_t failure = 0;      // the longest proper suffix that is a node
        std::uint32_t longest = 0;      // the longest word that ends here, by suffix
        std::uint32_t longestWord = 0;  // and its last state
    };
    std::uint32_t Child(std::uint32_t node, char32_t character) const;

    std::vector<Node> nodes_;  // [0] is the root
    EdgeTable edges_;
};

// Builds a WordScope in steps, so that a page can draw between them: the
// words come in any number of calls, then the links are made a budget at a
// time. The work is linear in the words' total length.
class WordScopeBuilder {
  public:
    // Raises InputFault (OnlyWithoutChinese) for a word with no Chinese
    // character in it, naming the word.
    void Add(std::u16string_view word);
    // Room for words of about this many code units in all (a word field's
    // length): adding them then never stops to grow the table of edges,
    // whose every growth would hold one of a page's steps for as long as
    // all the rest.
    void Reserve(std::size_t units);
    // Makes the links of up to budget more characters of the words (all the
    // words must have been added); true once all are made.
    bool Link(std::size_t budget);
    // The steps taken so far: characters added, links made and followed.
    std::uint64_t Work() const { return work_; }
    // The scope, once Link has made every link; raises InputFault
    // (OnlyEmpty) when no word was added.
    WordScope Finish();

  private:
    WordScope scope_;
    std::vector<std::vector<std::pair<char32_t, std::uint32_t>>> children_{1};
    std::vector<std::uint32_t> queue_;  // breadth first, from the root's children
    std::size_t next_ = 0;              // the next node of queue_ to link from
    std::size_t words_ = 0;
    std::uint64_t work_ = 0;
};

// A word list as read: its words, and the lines that could match nothing,
// left out (OnlyWithoutChinese, OnlyBlankInWord, naming the line), for a
// warning.
struct WordList {
    std::vector<std::u16string> words;
    std::vector<InputFault> skipped;
};

// The words of a list, one a line, for zelk-split --only-file: lines end
// with LF, CR LF or CR alone; blanks around a word are dropped; blank lines
// and lines that start with "#" are skipped; a byte-order mark is read only
// at the very start. Raises InputFault (OnlyNotUtf8, OnlyEmpty) naming the
// source and the line.
WordList ParseWordList(std::string_view text, std::string_view sourceName);
// Checks words given one by one; raises InputFault (OnlyWithoutChinese,
// OnlyEmpty) naming the word.
void CheckWords(const std::vector<std::u16string>& words);

}  // namespace zelk::text
