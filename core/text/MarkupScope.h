#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelk::text {

// The markup of a post that must stay as it stands for the post to work:
// links, e-mail addresses, @mentions, topics and emoji codes. Where two
// kinds could claim the same text, the first of this list wins (a link
// starts wherever its scheme or www. does, also inside what would otherwise
// be an address's domain, a name or a topic's word, which then end before
// it):
//   links        scheme:// (http, https, ftp, any other) or www. after no
//                ASCII letter or digit, up to a blank, a line end or a
//                full-width stop (，。！？、；：「」『』（）《》【】), a trailing
//                ASCII . , ; : ! ? ) ] ' " left outside; Chinese characters
//                inside a link are part of it
//   e-mail       local@domain: a local part of ASCII letters, digits and
//                ._%+- (at most 64, neither starting nor ending with "."),
//                a domain of ASCII letters, digits, "-" and dots, one dot
//                at least
//   mentions     @ or ＠ after no ASCII letter or digit, and a name of 1 to
//                30 ASCII letters, digits, _, - and Chinese characters (a
//                longer run is no mention)
//   topics       #…# or ＃…＃ within a line, 1 to 64 characters between
//                the marks, no blank next to either; else #word (1 to 64
//                ASCII letters, digits, _ and Chinese characters) where the
//                # starts the text or follows a blank or punctuation
//   emoji codes  [ and ] (ASCII) around 1 to 10 characters, none a blank
//                or a bracket
//
// Read as the text streams by: each character is decided, kept or not,
// once enough of the text after it has arrived (at most a few hundred
// characters; a link's characters as soon as it is known to go on), in
// order. The text pushed is looked at when a decision is taken, so that a
// part pushed whole is looked at once.
class MarkupScope {
  public:
    // The next character (a code point; a lone surrogate as itself).
    void Push(char32_t character) {
        slots_.push_back({character, Decision::Open});
        unscanned_ = true;
    }
    // The text has ended: every character is decided. The next character
    // pushed starts a new text.
    void Finish();
    // The decision about the oldest character not yet taken (true: kept),
    // or nothing while it is undecided.
    std::optional<bool> Take() {
        if (unscanned_) {
            Scan(false);
            unscanned_ = false;
        }
        if (Size() == 0 || SlotAt(0).decision == Decision::Open) return std::nullopt;
        const bool kept = slots_[head_++].decision == Decision::Kept;
        --scan_;
        // The slots taken are let go once they are as many as those left.
        if (head_ >= 4096 && head_ * 2 >= slots_.size()) Compact();
        return kept;
    }

  private:
    enum class Decision : std::uint8_t { Open, Kept, Free };
    struct Slot {
        char32_t character;
        Decision decision;
    };
    // How a kind fares at the scan's place: a match of some length, none, or
    // not known until more text arrives.
    struct Match {
        enum class Result { Yes, No, More } result;
        std::size_t length = 0;
    };

    void Scan(bool atEnd);
    void Compact();
    // Each kind at position at (from the oldest character not taken), the
    // character before it given.
    Match LinkAt(std::size_t at, std::optional<char32_t> before, bool atEnd) const;
    Match EmailAt(std::size_t at, std::optional<char32_t> before, bool atEnd) const;
    Match MentionAt(std::size_t at, std::optional<char32_t> before, bool atEnd) const;
    Match TopicAt(std::size_t at, std::optional<char32_t> before, bool atEnd) const;
    Match EmojiAt(std::size_t at, bool atEnd) const;
    // The mark at `at` and a run of 1 to most characters after it that
    // inRun takes, up to the first it does not (a longer run is none).
    Match MarkAndRun(std::size_t at, std::size_t most, bool (*inRun)(char32_t), bool atEnd) const;
    // Whether a link starts inside [from, to) (Yes, No or More): a
    // topic or emoji code around it gives way.
    Match LinkInside(std::size_t from, std::size_t to, bool atEnd) const;
    // Steps through a link found already, its characters kept as soon as a
    // character after them shows the link goes on.
    void FollowLink(bool atEnd);
    void Decide(std::size_t from, std::size_t to, Decision decision);

    // The slots from the oldest character not taken: slots_[head_] on.
    std::size_t Size() const { return slots_.size() - head_; }
    Slot& SlotAt(std::size_t i) { return slots_[head_ + i]; }
    char32_t CharacterAt(std::size_t i) const { return slots_[head_ + i].character; }

    std::vector<Slot> slots_;
    std::size_t head_ = 0;
    std::size_t scan_ = 0;            // the first undecided character, from head_
    std::optional<char32_t> before_;  // the character before it
    bool unscanned_ = false;          // characters were pushed since the last scan
    bool inLink_ = false;
    std::size_t trail_ = 0;  // a link's trailing . , ; … not yet known to be inside it
};

}  // namespace zelk::text
