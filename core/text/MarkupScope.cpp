/*
 * Decides which held characters are kept as written because they belong to markup (links, e-mail
 * addresses, @mentions, #topics and [emoji]) and which are Free. Scan moves scan_ forward and
 * writes the decisions. The matchers only look ahead and answer Yes with a length, No, or More
 * when the held text ends too soon; More makes Scan return with scan_ where it was, and with atEnd
 * a matcher answers No instead. An open link is carried across calls in inLink_, with trail_
 * counting its undecided trailing characters.
 */
#include "text/MarkupScope.h"

#include <string_view>

#include "base/ChineseCharacters.h"

namespace zelk::text {

namespace {

// These are the longest runs each kind allows, in characters: a scheme before "://", an e-mail's
// local part and its domain, a mention's name, a topic and an emoji code. A run one past its limit
// rejects the whole match rather than cutting it short.
constexpr std::size_t kSchemeMost = 32;
constexpr std::size_t kLocalMost = 64;
constexpr std::size_t kDomainMost = 253;
constexpr std::size_t kNameMost = 30;
constexpr std::size_t kTopicMost = 64;
constexpr std::size_t kEmojiMost = 10;

bool IsAsciiLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiAlnum(char32_t c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}
bool IsLineEnd(char32_t c) {
    return c == '\n' || c == '\r';
}
bool IsBlank(char32_t c) {
    return c <= 0x20 || c == 0x7F || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}
bool IsFullWidthStop(char32_t c) {
    static constexpr std::u32string_view kStops = U"，。！？、；：「」『』（）《》【】";
    return c >= 0x3001 && kStops.find(c) != std::u32string_view::npos;
}
// What ends a link: it stands outside.
bool EndsLink(char32_t c) {
    return IsBlank(c) || IsFullWidthStop(c);
}
// What a link may end with but leaves outside.
bool IsLinkTrailing(char32_t c) {
    return c < 0x80 && std::u32string_view(U".,;:!?)]'\"").find(c) != std::u32string_view::npos;
}
bool IsSchemeCharacter(char32_t c) {
    return IsAsciiAlnum(c) || c == '+' || c == '.' || c == '-';
}
bool IsLocalCharacter(char32_t c) {
    return IsAsciiAlnum(c) ||
           (c < 0x80 && std::u32string_view(U"._%+-").find(c) != std::u32string_view::npos);
}
bool IsDomainCharacter(char32_t c) {
    return IsAsciiAlnum(c) || c == '-' || c == '.';
}
bool IsNameCharacter(char32_t c) {
    return IsAsciiAlnum(c) || c == '_' || c == '-' || base::IsChineseCharacter(c);
}
bool IsTopicWordCharacter(char32_t c) {
    return IsAsciiAlnum(c) || c == '_' || base::IsChineseCharacter(c);
}
// Punctuation, ASCII, general or full-width: what a #word may follow.
bool IsPunctuation(char32_t c) {
    return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
           (c >= 0x7B && c <= 0x7E) || (c >= 0x2010 && c <= 0x205E) ||
           (c >= 0x3001 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
           (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) ||
           (c >= 0xFF5B && c <= 0xFF65);
}
// What any kind of markup may start with: most text is decided at once.
bool MayStartMarkup(char32_t c) {
    return IsLocalCharacter(c) || c == '@' || c == U'＠' || c == '#' || c == U'＃' || c == '[';
}
char32_t AsciiLower(char32_t c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

}  // namespace

void MarkupScope::Finish() {
    // With atEnd no matcher answers More and an open link is closed, so every held character gets
    // decided. before_ is cleared so the next text starts with no character before it.
    Scan(true);
    unscanned_ = false;
    before_.reset();
}

void MarkupScope::Compact() {
    slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(head_));
    head_ = 0;
}

void MarkupScope::Decide(std::size_t from, std::size_t to, Decision decision) {
    for (std::size_t i = from; i < to; ++i) SlotAt(i).decision = decision;
}

void MarkupScope::Scan(bool atEnd) {
    using enum Match::Result;
    while (true) {
        // An open link is continued first; it stays open only when FollowLink reached the end of
        // the held text without atEnd.
        if (inLink_) {
            FollowLink(atEnd);
            if (inLink_) return;
        }
        if (scan_ >= Size()) return;
        const char32_t first = CharacterAt(scan_);
        if (!MayStartMarkup(first)) {
            SlotAt(scan_++).decision = Decision::Free;
            before_ = first;
            continue;
        }
        Match match = LinkAt(scan_, before_, atEnd);
        if (match.result == Yes) {
            Decide(scan_, scan_ + match.length, Decision::Kept);
            scan_ += match.length;
            before_ = CharacterAt(scan_ - 1);
            inLink_ = true;
            continue;
        }
        // The other kinds, in their order: the first that is not No holds.
        if (match.result == No) match = EmailAt(scan_, before_, atEnd);
        if (match.result == No) match = MentionAt(scan_, before_, atEnd);
        if (match.result == No) match = TopicAt(scan_, before_, atEnd);
        if (match.result == No) match = EmojiAt(scan_, atEnd);
        if (match.result == More) return;
        // With no match, only the first character is Free, and the next one is tried as a start.
        const std::size_t length = match.result == Yes ? match.length : 1;
        Decide(scan_, scan_ + length, match.result == Yes ? Decision::Kept : Decision::Free);
        scan_ += length;
        before_ = CharacterAt(scan_ - 1);
    }
}

void MarkupScope::FollowLink(bool atEnd) {
    for (; scan_ < Size(); ++scan_) {
        const char32_t c = CharacterAt(scan_);
        if (EndsLink(c)) break;
        if (IsLinkTrailing(c)) {
            ++trail_;
        } else {
            Decide(scan_ - trail_, scan_ + 1, Decision::Kept);
            trail_ = 0;
        }
        before_ = c;
    }
    // At the end of the held text, the pending trailing characters stay undecided, since more text
    // may carry the link on.
    if (scan_ == Size() && !atEnd) return;
    Decide(scan_ - trail_, scan_, Decision::Free);
    trail_ = 0;
    inLink_ = false;
}

MarkupScope::Match MarkupScope::LinkAt(std::size_t at, std::optional<char32_t> before,
                                       bool atEnd) const {
    using enum Match::Result;
    if ((before && IsAsciiAlnum(*before)) || !IsAsciiLetter(CharacterAt(at))) return {No};
    const std::size_t size = Size();
    const auto more = [&] { return Match{atEnd ? No : More}; };
    // www. and a host after it.
    bool www = true;
    for (std::size_t i = 0; i < 4 && www; ++i) {
        if (at + i == size) return more();
        www = AsciiLower(CharacterAt(at + i)) == U"www."[i];
    }
    if (www) {
        if (at + 4 == size) return more();
        const char32_t host = CharacterAt(at + 4);
        if (!EndsLink(host) && host != '.') return {Yes, 4};
    }
    // scheme://
    std::size_t i = at;
    while (i < size && i - at <= kSchemeMost && IsSchemeCharacter(CharacterAt(i))) ++i;
    if (i - at > kSchemeMost) return {No};
    for (const char32_t expected : std::u32string_view(U"://")) {
        if (i == size) return more();
        if (CharacterAt(i++) != expected) return {No};
    }
    if (i == size) return more();
    return EndsLink(CharacterAt(i)) ? Match{No} : Match{Yes, i - at};
}

MarkupScope::Match MarkupScope::EmailAt(std::size_t at, std::optional<char32_t> before,
                                        bool atEnd) const {
    using enum Match::Result;
    const char32_t first = CharacterAt(at);
    if ((before && IsLocalCharacter(*before)) || !IsLocalCharacter(first) || first == '.')
        return {No};
    const std::size_t size = Size();
    std::size_t i = at;
    while (i < size && i - at <= kLocalMost && IsLocalCharacter(CharacterAt(i))) ++i;
    if (i - at > kLocalMost) return {No};
    if (i == size) return {atEnd ? No : More};
    if (CharacterAt(i) != '@' || CharacterAt(i - 1) == '.') return {No};
    const std::size_t domain = i + 1;
    std::size_t end = domain;
    while (end < size && end - domain <= kDomainMost && IsDomainCharacter(CharacterAt(end))) {
        // A link wins the text it starts: the domain ends before it.
        const Match link = LinkAt(end, CharacterAt(end - 1), atEnd);
        if (link.result == More) return link;
        if (link.result == Yes) break;
        ++end;
    }
    if (end == size && !atEnd) return {More};
    if (end - domain > kDomainMost) return {No};
    while (end > domain && (CharacterAt(end - 1) == '.' || CharacterAt(end - 1) == '-')) --end;
    // Trailing dots and hyphens were trimmed above. The domain must then start with a letter or
    // digit and hold a dot, and the match covers the local part, the "@" and the domain.
    if (end == domain || !IsAsciiAlnum(CharacterAt(domain))) return {No};
    for (std::size_t j = domain; j < end; ++j)
        if (CharacterAt(j) == '.') return {Yes, end - at};
    return {No};
}

MarkupScope::Match MarkupScope::MentionAt(std::size_t at, std::optional<char32_t> before,
                                          bool atEnd) const {
    using enum Match::Result;
    const char32_t mark = CharacterAt(at);
    if ((mark != '@' && mark != U'＠') || (before && IsAsciiAlnum(*before))) return {No};
    return MarkAndRun(at, kNameMost, IsNameCharacter, atEnd);
}

MarkupScope::Match MarkupScope::MarkAndRun(std::size_t at, std::size_t most,
                                           bool (*inRun)(char32_t), bool atEnd) const {
    using enum Match::Result;
    const std::size_t size = Size();
    std::size_t i = at + 1;
    // The loop lets the run reach one past most, so a longer run is rejected whole below. In
    // "@李www.x" a link starts at "w", so the match is "@李", with length 2.
    while (i < size && i - at <= most + 1 && inRun(CharacterAt(i))) {
        // A link wins the text it starts, also right after a name's
        // character: the run ends before it.
        const Match link = LinkAt(i, CharacterAt(i - 1), atEnd);
        if (link.result == More) return link;
        if (link.result == Yes) break;
        ++i;
    }
    const std::size_t run = i - at - 1;
    if (run > most) return {No};
    if (i == size && !atEnd) return {More};
    return run >= 1 ? Match{Yes, run + 1} : Match{No};
}

MarkupScope::Match MarkupScope::TopicAt(std::size_t at, std::optional<char32_t> before,
                                        bool atEnd) const {
    using enum Match::Result;
    const char32_t mark = CharacterAt(at);
    if (mark != '#' && mark != U'＃') return {No};
    const std::size_t size = Size();
    // #…#: the first mark of the same kind on the line closes it.
    std::size_t close = at + 1;
    // The first matching mark on the line closes a #…# topic: "#" pairs only with "#", and "＃"
    // only with "＃".
    while (close < size && close - at <= kTopicMost + 1 && CharacterAt(close) != mark &&
           !IsLineEnd(CharacterAt(close)))
        ++close;
    if (close == size && close - at <= kTopicMost + 1 && !atEnd) return {More};
    // "#新闻 今天#" matches with length 7. The closed form needs 1 to 64 characters between the marks,
    // with no blank first or last.
    if (close < size && CharacterAt(close) == mark && close - at - 1 >= 1 &&
        close - at - 1 <= kTopicMost && !IsBlank(CharacterAt(at + 1)) &&
        !IsBlank(CharacterAt(close - 1))) {
        const Match link = LinkInside(at + 1, close, atEnd);
        if (link.result == More) return link;
        // A link inside rules out the closed form. The text is then tried as a #word, which,
        // unlike #…#, needs a blank, punctuation or nothing before its mark.
        if (link.result == No) return {Yes, close - at + 1};
    }
    // #word, after a blank or punctuation.
    if (before && !IsBlank(*before) && !IsPunctuation(*before)) return {No};
    return MarkAndRun(at, kTopicMost, IsTopicWordCharacter, atEnd);
}

MarkupScope::Match MarkupScope::EmojiAt(std::size_t at, bool atEnd) const {
    using enum Match::Result;
    if (CharacterAt(at) != '[') return {No};
    const std::size_t size = Size();
    std::size_t close = at + 1;
    while (close < size && close - at <= kEmojiMost + 1) {
        const char32_t c = CharacterAt(close);
        if (IsBlank(c) || c == '[' || c == ']') break;
        ++close;
    }
    const std::size_t inside = close - at - 1;
    if (inside > kEmojiMost) return {No};
    if (close == size) return {atEnd ? No : More};
    if (CharacterAt(close) != ']' || inside < 1) return {No};
    const Match link = LinkInside(at + 1, close, atEnd);
    if (link.result == More) return link;
    // "[微笑]" matches with length 4. A blank or bracket inside, an empty pair or more than 10
    // characters inside rules a match out, as does a link inside.
    return link.result == No ? Match{Yes, inside + 2} : Match{No};
}

MarkupScope::Match MarkupScope::LinkInside(std::size_t from, std::size_t to, bool atEnd) const {
    using enum Match::Result;
    for (std::size_t i = from; i < to; ++i) {
        const Match link = LinkAt(i, CharacterAt(i - 1), atEnd);
        if (link.result != No) return {link.result};
    }
    return {No};
}

}  // namespace zelk::text
