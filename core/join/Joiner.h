#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/DictionaryEntry.h"
#include "join/CharacterModel.h"
#include "join/FlatTables.h"
#include "join/ReadingPath.h"

namespace zelk::join {

// Reads split text back into characters (讠青讠上 → 请让). Text can be cut
// into the pieces of a dictionary in many ways (女子 is 好 or the two
// characters 女子; a replacement can be the start of another), so the text is
// read as its likeliest reading: a best path over every way to cut it, each
// character weighed by how likely it is after the two before (ReadingPath).
// A stretch is read as a character whose dictionary piece it is, or left as
// it is. The Joiner holds what the dictionary and the model say; JoinStream
// reads text with it.
class Joiner {
  public:
    // dictionary: the entries (every entry of a key counts: any of them can
    // be read back); the model's alternatives of the characters it splits
    // are read back too.
    Joiner(const std::vector<base::DictionaryEntry>& dictionary, CharacterModel model);
    // With a model parsed from the texts of a CharacterModel.
    Joiner(const std::vector<base::DictionaryEntry>& dictionary, std::string_view pairs,
           std::string_view triples = {});

    // The likeliest reading of a whole text (UTF-16). With a separator (the
    // one the split was written with between neighbouring Chinese pieces, as
    // PieceFormat writes it), a separator between two Chinese characters or
    // parts is taken for one the split wrote and dropped; every other stays.
    // Each run of Chinese characters and parts is then one piece, read back
    // as a character with that piece (of two or more, the likeliest in its
    // place, by the model); a run that is no piece, and all other text,
    // stays as it is. Each line is read on its own.
    std::u16string Join(std::u16string_view text, std::u16string_view separator = {}) const;

    const CharacterModel& Model() const { return model_; }
    // The longest piece, in code units.
    std::size_t LongestPiece() const { return longestPiece_; }

    // A reading left out: the character read from the piece at [at, at +
    // length) of a text.
    struct Excluded {
        std::size_t at;
        std::size_t length;
        char32_t character;
    };
    // The likeliest reading of a whole text with no separator, and its
    // log-probability, with a reading left out if asked.
    struct Scored {
        std::u16string reading;
        double score;
    };
    Scored Read(std::u16string_view text, const Excluded* excluded = nullptr) const;

    // What a text read so far says of the way its splits were written: the
    // place where it last showed a piece that only another way of writing
    // gives and that the dictionary's own splits cannot show, within one
    // split or across neighbours (讠身寸 for 谢). Text split another way
    // shows such pieces often, text split by the dictionary seldom; so
    // another way made of characters of running text (人也 for 他), which may
    // as well be those characters, is read as one only near such a place.
    class WritingEvidence {
      public:
        void Advance() { ++place_; }  // the next place of the text
        void SawOtherWay() { lastOther_ = place_; }
        bool OtherWayNear() const;

      private:
        std::uint64_t place_ = 0;
        std::uint64_t lastOther_ = UINT64_MAX;
    };

    // Offers on path every reading of the place at position i of text: the
    // character there as it stands, and every character whose piece starts
    // there (but the one excluded); evidence is at that place, and learns
    // what the pieces there show. text must reach at least one code unit
    // past the longest piece from i, or to the end of the text.
    void OfferPlace(std::u16string_view text, std::size_t i, ReadingPath& path,
                    WritingEvidence& evidence, const Excluded* excluded = nullptr) const;
    // Offers a run of Chinese writing of separated text as one place: the
    // characters whose piece the run is. False when it is no piece.
    bool OfferPiece(std::u16string_view run, ReadingPath& path) const;
    // Offers a character of separated text that stands as it is.
    void OfferStanding(char32_t character, ReadingPath& path) const;

  private:
    // Whose way of writing a piece is: the dictionary's, or another's,
    // made of characters of running text or not.
    enum class Way : std::uint8_t { Own, Other, OtherPlain };
    struct Reading {
        char32_t character;
        CharacterModel::Id id;
        Way way;
    };
    struct Node {
        std::uint32_t firstReading = 0;  // into readings_
        std::uint32_t readingCount = 0;
        bool otherWay = false;  // a piece of another way ends here (TellsOtherWay)
    };
    static float PenaltyOf(Way way, bool otherWayNear);

    // The pieces' ends as they are added: (trie node, reading).
    using Ends = std::vector<std::pair<std::uint32_t, Reading>>;
    // Adds the piece to the trie; gives the node where it ends.
    std::uint32_t AddPiece(char32_t character, std::u16string_view piece, Way way, Ends& ends);
    // The dictionary's own pieces.
    void AddOwnPieces(const std::vector<base::DictionaryEntry>& dictionary, Ends& ends);
    // The model's other ways of writing the splits of the characters the
    // dictionary splits.
    void AddAlternatives(Ends& ends);
    // Whether the piece of another way that ends at node tells of that
    // way: text split with the dictionary's own pieces never shows it.
    bool TellsOtherWay(std::uint32_t node) const;
    // Each node's readings, the same entry once.
    void LinkReadings(const Ends& ends);

    std::uint32_t Child(std::uint32_t node, char16_t unit) const;
    bool HasEntry(char32_t character) const;

    CharacterModel model_;
    std::vector<Node> nodes_;        // a trie of the pieces; nodes_[0] is the root
    EdgeTable edges_;                // (node << 16 | unit) -> node
    std::vector<Reading> readings_;  // the characters each piece reads as
    std::size_t longestPiece_ = 0;   // in code units
    std::vector<bool> bmpKeys_;      // BMP characters with an entry
    std::unordered_set<char32_t> otherKeys_;
    // What TellsOtherWay decides from, and its answers, made when first asked.
    mutable std::vector<std::u16string> ownPieces_;
    mutable std::vector<std::pair<std::uint32_t, std::u16string>> otherPieces_;
    mutable std::once_flag evidenceBuilt_;
    mutable std::vector<bool> tells_;
};

}  // namespace zelk::join
