#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/AtScopeEnd.h"
#include "base/Unicode.h"
#include "text/MarkupScope.h"
#include "text/PieceTable.h"
#include "text/SplitVariation.h"
#include "text/WordScope.h"

namespace zelk::text {

// Where the walk gets a character's piece: the dictionary database, one
// lookup a character (lookup/DatabasePieces), the same remembered for a
// run (lookup/CachedPieces), or a dictionary held in memory
// (text/MemoryDictionary).
class PieceSource {
  public:
    virtual ~PieceSource() = default;
    // The piece of one character (one code unit, or a surrogate pair): its
    // entry's replacement, or the character itself when it has none. The
    // view stays valid until the next call.
    virtual std::u16string_view PieceOf(std::u16string_view character) = 0;
    // The pieces the source has at hand, which the walk reads without a
    // call (the same answers PieceOf gives); PieceOf is asked for the rest,
    // and may add them. None by default.
    virtual const PieceTable* Known() const { return nullptr; }
    // The walk has handed over all it had: a source that reads a database
    // ends its read, so that the file is not held while the text waits.
    virtual void Pause() noexcept {}
};

// Takes one character and its piece as soon as the piece is found; the
// piece can be read kPieceReadAhead units from its start (WrittenText).
using PieceReceiver = std::function<void(std::u16string_view character, std::u16string_view piece)>;
// Takes one character that the split keeps as it stands.
using KeptReceiver = std::function<void(std::u16string_view character)>;
// For one character per word: the character of each word that is split
// (counted from the word's start), by the word's name in its scope
// (WordScope::WordEndingAt).
using ChosenCharacters = std::unordered_map<WordScope::State, std::uint32_t>;

// What a split limits itself to and what it keeps whole.
struct SplitScopes {
    // Only the characters inside occurrences of these words are split.
    const WordScope* only = nullptr;
    // With only: in each occurrence of a word, only its character chosen
    // here is split; an occurrence of a word with none stays whole.
    const ChosenCharacters* onePerWord = nullptr;
    // The characters inside occurrences of these words are never split.
    const WordScope* keep = nullptr;
    // Links, e-mail addresses, mentions, topics and emoji codes are never
    // split (MarkupScope).
    bool keepMarkup = false;
    // Takes what keep and keepMarkup keep; without it, the receiver takes
    // each such character as its own piece.
    KeptReceiver kept = {};
    // Each split character's piece varied among its alternatives; it counts
    // every character walked, kept ones too.
    SplitVariation* vary = nullptr;
};

// The one walk over text that every way into the program splits with:
// from the first character to the last, for each one the source's piece,
// then the receiver, before the next character. A character is one UTF-16
// code unit, except that a well-formed surrogate pair is one character.
// Whatever the source or the receiver raises stops the walk at once.
//
// With scopes, only the characters inside occurrences of the words of
// `only` are split (the source asked), and never those inside occurrences
// of the words of `keep` or inside markup; every other character is its
// own piece. A character is handed over once no occurrence and no markup
// can still reach it, so the pieces of the last few characters wait for the
// text after them, or for Finish.
class SplitWalk {
  public:
    SplitWalk(PieceSource& source, PieceReceiver receiver, SplitScopes scopes = {})
        : source_(source), receiver_(std::move(receiver)), scopes_(std::move(scopes)) {}

    // The next part of the text, of whole characters; the source is paused
    // afterwards, however the walk ended.
    void Push(std::u16string_view text);
    // Push, for a walk without scopes, with receive called in place of the
    // receiver: a caller that splits long texts has its receiver inlined
    // into the walk, with no call a character.
    template <class Receive>
    void PushUnscoped(std::u16string_view text, Receive&& receive);
    // Whether the walk has scopes (only, keep or markup kept).
    bool Scoped() const { return scopes_.only || scopes_.keep || scopes_.keepMarkup; }
    // The text has ended: what waits is handed over.
    void Finish();

    // How often the walk has marked or unmarked an occurrence: at most two
    // for each occurrence, however long its word (for the tests).
    std::uint64_t CoverSteps() const { return coverSteps_; }
    // With onePerWord: the occurrences left whole, their word having no
    // character chosen.
    std::uint64_t WholeOccurrences() const { return wholeOccurrences_; }

  private:
    // The occurrences of one word scope's words that may still cover a
    // waiting character, by their ends, their firsts rising too: the
    // front's first is the least.
    class Cover {
      public:
        // Moves the scope on by the next character (at index); gives how
        // many characters back the occurrence that ends here reaches (0:
        // none ends here).
        std::size_t Next(const WordScope& scope, char32_t character, std::uint64_t index,
                         std::uint64_t& steps);
        WordScope::State State() const { return state_; }
        // How many of the last characters an occurrence may still reach.
        std::size_t Open(const WordScope& scope) const { return scope.Open(state_); }
        // Whether an occurrence covers the character at index, the oldest
        // one waiting; the occurrences that end before it are let go.
        bool Covered(std::uint64_t index, std::uint64_t& steps);
        void Restart();

      private:
        struct Occurrence {
            std::uint64_t first;
            std::uint64_t last;
        };
        WordScope::State state_ = WordScope::Start();
        std::deque<Occurrence> occurrences_;
    };

    // How many of the last characters an occurrence may still reach.
    std::size_t Open() const;
    // How many of the waiting characters are decided.
    std::size_t Decided() const;
    // Hands over the oldest count waiting characters.
    void HandOver(std::size_t count);
    // The character at index is the chosen one of an occurrence (one per
    // word); those before it are let go.
    bool IsChosen(std::uint64_t index);
    // The source's piece of a character.
    std::u16string_view PieceOf(std::u16string_view character);
    // Hands over the character at index, as the scopes decide it.
    void HandOverOne(std::u16string_view character, std::uint64_t index, bool markupKept);
    // The piece copied where kPieceReadAhead units can be read from its start,
    // until the next call.
    std::u16string_view Readable(std::u16string_view piece) {
        readable_.assign(piece);
        readable_.resize(piece.size() + kPieceReadAhead);
        return {readable_.data(), piece.size()};
    }
    std::u16string_view Varied(std::u16string_view character, std::u16string_view piece) {
        return scopes_.vary ? scopes_.vary->Next(character, piece) : piece;
    }

    PieceSource& source_;
    PieceReceiver receiver_;
    SplitScopes scopes_;
    Cover only_;
    Cover keep_;
    MarkupScope markup_;
    std::deque<bool> markupKept_;         // the markup's decisions of the oldest waiting characters
    std::deque<std::u16string> waiting_;  // the characters not decided yet
    std::uint64_t pushed_ = 0;            // characters pushed so far
    std::uint64_t coverSteps_ = 0;
    std::set<std::uint64_t> chosen_;  // one per word: the characters to split
    std::uint64_t wholeOccurrences_ = 0;
    std::u16string readable_;  // the last piece Readable copied
};

template <class Receive>
void SplitWalk::PushUnscoped(std::u16string_view text, Receive&& receive) {
    if (Scoped()) throw std::logic_error("a walk with scopes pushed as one without");
    const base::AtScopeEnd pause([this] { source_.Pause(); });
    const PieceTable* known = source_.Known();
    for (std::size_t i = 0; i < text.size();) {
        const std::u16string_view character = text.substr(i, base::CharacterLength(text, i));
        i += character.size();
        std::u16string_view piece;
        // A piece of the table can be read ahead as it stands; any other is
        // copied where it can.
        bool readable = known && known->Find(base::CodePointOf(character), piece);
        if (!readable) piece = PieceOf(character);
        if (scopes_.vary) {
            const std::u16string_view varied = scopes_.vary->Next(character, piece);
            readable = readable && varied.data() == piece.data();
            piece = varied;
        }
        receive(character, readable ? piece : Readable(piece));
    }
}

// The walk over one whole sentence.
void SplitSentence(std::u16string_view sentence, PieceSource& source,
                   const PieceReceiver& receiver);

}  // namespace zelk::text
