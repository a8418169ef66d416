// The markup a split keeps whole: each kind, where it ends, which kind wins,
// and the decisions made as the text streams by.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Unicode.h"
#include "text/MarkupScope.h"

namespace zelk::text {
namespace {

// The runs of kept characters of a text pushed a character at a time.
std::vector<std::string> Kept(std::u16string_view text) {
    // Pushes the text one code point at a time and collects the scope's decisions in order, one
    // per character, so that kept[i] answers for characters[i]; the runs are then rebuilt from the
    // kept characters.
    MarkupScope scope;
    std::vector<char32_t> characters;
    std::vector<bool> kept;
    // Drains every decision that is ready. Take gives no value while the next character still
    // waits on what follows, so the loop stops there and picks up after the next Push.
    const auto take = [&] {
        while (const std::optional<bool> decision = scope.Take()) kept.push_back(*decision);
    };
    for (std::size_t i = 0; i < text.size();) {
        // Steps by whole characters, so a surrogate pair becomes one code point, and both
        // characters and kept count code points rather than UTF-16 units.
        const std::size_t length = base::CharacterLength(text, i);
        characters.push_back(base::CodePointOf(text.substr(i, length)));
        scope.Push(characters.back());
        take();
        i += length;
    }
    // Finish settles the characters the scope was still holding back, and the take after it
    // collects them. Without Finish the count check below fails for text that ends inside a
    // possible link or code.
    scope.Finish();
    take();
    EXPECT_EQ(kept.size(), characters.size()) << "every character is decided at the end";
    std::vector<std::string> runs;
    std::u16string run;
    for (std::size_t i = 0; i <= characters.size(); ++i) {
        if (i < characters.size() && kept[i]) {
            base::AppendUtf16(run, characters[i]);
        } else if (!run.empty()) {
            runs.push_back(base::Utf16ToUtf8(run));
            run.clear();
        }
    }
    return runs;
}

using Runs = std::vector<std::string>;

TEST(MarkupScopeTest, LinksEndAtBlanksFullWidthStopsAndLineEnds) {
    // The full-width comma ends the link, and the 看 before the scheme is not kept.
    EXPECT_EQ(Kept(u"看https://例子.中国/路径?q=好，再看"), Runs{"https://例子.中国/路径?q=好"});
    EXPECT_EQ(Kept(u"ftp://a.b/c d"), Runs{"ftp://a.b/c"});
    EXPECT_EQ(Kept(u"见www.baidu.com/好\n下一行"), Runs{"www.baidu.com/好"});
    // The leading ( is not kept, and the trailing ) and . are trimmed from the end.
    EXPECT_EQ(Kept(u"(https://a.b/c)."), Runs{"https://a.b/c"}) << "trailing ) and . outside";
    EXPECT_EQ(Kept(u"https://a.b/c?x=1.2!好"), Runs{"https://a.b/c?x=1.2!好"})
        << "ASCII stops inside a link are part of it";
    EXPECT_EQ(Kept(u"x-custom+1://abc"), Runs{"x-custom+1://abc"});
}

TEST(MarkupScopeTest, WhatOnlyLooksLikeALinkIsNone) {
    EXPECT_TRUE(Kept(u"xhttp https:// 好 www. wwwx.com http:/a").empty());
    EXPECT_EQ(Kept(u"myhttp://a.b"), Runs{"myhttp://a.b"}) << "any scheme";
    EXPECT_TRUE(Kept(u"1www.a.b").empty()) << "after a digit";
    // Forty letters before :// are more than a scheme may have, so nothing is kept.
    EXPECT_TRUE(Kept(std::u16string(40, u'a') + u"://b").empty()) << "a scheme too long";
}

TEST(MarkupScopeTest, EmailAddresses) {
    EXPECT_EQ(Kept(u"发到zhang.san+1@mail.qq.com。"), Runs{"zhang.san+1@mail.qq.com"});
    EXPECT_EQ(Kept(u"a@b.cn."), Runs{"a@b.cn"}) << "a trailing dot is no part of it";
    EXPECT_TRUE(Kept(u"a@b a@例.cn").empty()) << "a domain without a dot, or not ASCII";
    // The address is refused because its local part ends in a dot. What is left, @b, is taken as a
    // mention that ends at the following dot.
    EXPECT_EQ(Kept(u"x.@b.cn"), Runs{"@b"}) << "no address ends its local part with a dot";
    EXPECT_TRUE(Kept(std::u16string(65, u'x') + u"@b.cn").empty()) << "a local part too long";
    // Sixty-four characters in the local part is the most that is still kept, against 65 just
    // above.
    EXPECT_EQ(Kept(std::u16string(64, u'x') + u"@b.cn").size(), 1u);
}

TEST(MarkupScopeTest, MentionsEndAtAnythingButANameCharacter) {
    EXPECT_EQ(Kept(u"回复@李明明：你好"), Runs{"@李明明"});
    // The second @ follows the digit 1, so it starts nothing, and the first mention stops before
    // it.
    EXPECT_EQ(Kept(u"＠王五 说@a_b-1@c"), (Runs{"＠王五", "@a_b-1"})) << "@c follows a digit";
    EXPECT_TRUE(Kept(u"x@李明 @ @：").empty()) << "after a letter, or no name";
    // Thirty name characters after the @ are kept, and 31 are not.
    EXPECT_EQ(Kept(u"@" + std::u16string(30, u'李')).size(), 1u);
    EXPECT_TRUE(Kept(u"@" + std::u16string(31, u'李')).empty()) << "a name too long";
}

TEST(MarkupScopeTest, TopicsClosedOrAWordAfterABlankOrPunctuation) {
    // A closed topic may hold a blank, and the open 好 after it is no topic, because it follows a
    // Chinese character.
    EXPECT_EQ(Kept(u"看#精神 好#了"), Runs{"#精神 好#"});
    EXPECT_EQ(Kept(u"＃话题＃ #话题"), (Runs{"＃话题＃", "#话题"}));
    EXPECT_EQ(Kept(u"#" + std::u16string(65, u'好')), Runs{}) << "a word too long";
    EXPECT_EQ(Kept(u"好 #话题，好"), Runs{"#话题"});
    EXPECT_TRUE(Kept(u"C#好 # 话题# ##").empty()) << "C#, blanks next to a mark, nothing inside";
    EXPECT_TRUE(Kept(u"好#话题").empty()) << "a word after a Chinese character";
    // The closed form is not looked for across the line break, so only the open word #a is kept.
    EXPECT_EQ(Kept(u"#a\nb#"), Runs{"#a"}) << "within a line";
    // With 64 characters between the marks the topic is kept, where an open run of 65 above is
    // not.
    EXPECT_EQ(Kept(u"#" + std::u16string(64, u'好') + u"#"),
              Runs{"#" + base::Utf16ToUtf8(std::u16string(64, u'好')) + "#"});
}

TEST(MarkupScopeTest, EmojiCodesInAsciiBrackets) {
    // Full-width brackets 【】 make no emoji code.
    EXPECT_EQ(Kept(u"哈哈[微笑][1]【好】"), (Runs{"[微笑][1]"}));
    // Empty brackets, a blank inside and eleven digits all fail. In [[x], only the inner bracket
    // opens the code.
    EXPECT_EQ(Kept(u"[] [好 好] [12345678901] [[x]"), Runs{"[x]"});
}

TEST(MarkupScopeTest, TheFirstKindOfTheListWins) {
    EXPECT_EQ(Kept(u"https://a.b/#好#c"), Runs{"https://a.b/#好#c"}) << "a link over a topic";
    EXPECT_EQ(Kept(u"[http://a]"), Runs{"http://a"}) << "a link over an emoji code";
    EXPECT_EQ(Kept(u"a@b.cn"), Runs{"a@b.cn"}) << "an address over a mention";
    EXPECT_EQ(Kept(u"#话题[微笑]#[微笑]@好"), Runs{"#话题[微笑]#[微笑]@好"}) << "side by side";
}

TEST(MarkupScopeTest, ALinkStartsWhereverItsSchemeDoes) {
    // The mention or topic and the link side by side: kept as one run.
    EXPECT_EQ(Kept(u"@李明https://例子.中国/好"), Runs{"@李明https://例子.中国/好"});
    EXPECT_EQ(Kept(u"#精神http://t.cn/好 好"), Runs{"#精神http://t.cn/好"});
    EXPECT_EQ(Kept(u"#http://好#好"), Runs{"http://好#好"}) << "the first # is no topic";
    EXPECT_EQ(Kept(u"@李明www.a.cn/好"), Runs{"@李明www.a.cn/好"});
    // The reference model below reads b.cnhttp as one scheme, because it starts after the @, which
    // is no ASCII letter or digit. The link therefore begins at b, and the address falls apart.
    EXPECT_EQ(Kept(u"a@b.cnhttp://x/好"), Runs{"b.cnhttp://x/好"})
        << "the scheme takes the letters before it: the address gives way";
    EXPECT_EQ(Kept(u"a@b.cn，http://x/好"), (Runs{"a@b.cn", "http://x/好"}));
}

// The characters a link claims, found the plain way: at every place where a
// scheme:// or www. starts after no ASCII letter or digit, the leftmost
// first, up to what ends a link, its trailing ASCII stops left outside.
std::vector<bool> LinkCharacters(const std::u32string& text) {
    // Only ASCII letters and digits count, so a Chinese character before a scheme never stops it
    // from starting.
    const auto alnum = [](char32_t c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    // What ends a link in this model: control characters and the blank (anything up to 0x20), the
    // ideographic space and the listed full-width punctuation.
    const auto ends = [](char32_t c) {
        return c <= 0x20 || c == 0x3000 ||
               std::u32string_view(U"，。！？、；：「」『』（）《》【】").find(c) !=
                   std::u32string_view::npos;
    };
    std::vector<bool> claimed(text.size(), false);
    for (std::size_t p = 0; p < text.size(); ++p) {
        const bool letter =
            (text[p] >= 'a' && text[p] <= 'z') || (text[p] >= 'A' && text[p] <= 'Z');
        // A start needs an ASCII letter that no ASCII letter or digit precedes. In "1www.a.b", the
        // first w follows 1 and each later w follows a letter, so nothing is claimed.
        if ((p > 0 && alnum(text[p - 1])) || !letter) continue;
        std::size_t body = std::u32string::npos;
        const std::u32string lower = [&] {
            std::u32string l = text.substr(p, 4);
            for (char32_t& c : l) c = c >= 'A' && c <= 'Z' ? c + 32 : c;
            return l;
        }();
        if (lower == U"www." && p + 4 < text.size() && !ends(text[p + 4]) && text[p + 4] != '.') {
            body = p + 4;
        } else {
            std::size_t q = p;
            while (q < text.size() &&
                   (alnum(text[q]) || text[q] == '+' || text[q] == '.' || text[q] == '-'))
                ++q;
            if (q - p <= 32 && text.compare(q, 3, U"://") == 0 && q + 3 < text.size() &&
                !ends(text[q + 3]))
                body = q + 3;
        }
        if (body == std::u32string::npos) continue;
        std::size_t end = body;
        while (end < text.size() && !ends(text[end])) ++end;
        while (end > body &&
               std::u32string_view(U".,;:!?)]'\"").find(text[end - 1]) != std::u32string_view::npos)
            --end;
        for (std::size_t i = p; i < end; ++i) claimed[i] = true;
        // Resumes after the claimed characters, so links never overlap and the leftmost start
        // wins. Since end >= body > p, end - 1 never falls before p.
        p = end - 1;
    }
    return claimed;
}

// Only for the failure message, so a failing mix is printed readably.
std::string Utf8(const std::u32string& text) {
    std::u16string utf16;
    for (const char32_t c : text) base::AppendUtf16(utf16, c);
    return base::Utf16ToUtf8(utf16);
}

// Random mixes of the five kinds, written side by side with no room
// between them as often as with: every character a link claims is kept,
// whatever kind the text before it began.
TEST(MarkupScopeTest, LinksWinInRandomMixesOfEveryKind) {
    // Alongside whole markup of each kind, there are fragments that only look like starts (www,
    // http, #, @, a dot, a digit), so that near misses meet real links without any room between
    // them.
    const std::vector<std::u32string> pieces = {U"https://例子.中国/好",
                                                U"http://t.cn/好",
                                                U"www.a.cn/路",
                                                U"x+y://z",
                                                U"a.b@c.cn",
                                                U"bob@qq.com",
                                                U"@李明",
                                                U"@bob_1",
                                                U"＠王五",
                                                U"#精神#",
                                                U"#话题",
                                                U"＃好＃",
                                                U"[微笑]",
                                                U"[doge]",
                                                U"好",
                                                U"精神",
                                                U" ",
                                                U"，",
                                                U"abc",
                                                U".",
                                                U"1",
                                                U"#",
                                                U"@",
                                                U"www",
                                                U"http"};
    // A fixed-seed linear congruential generator, so each of the 3000 rounds is the same on every
    // run. next drops the low 8 bits, which repeat with a short period in such a generator.
    std::uint32_t state = 20261214;
    const auto next = [&](std::uint32_t bound) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % bound;
    };
    for (int round = 0; round < 3000; ++round) {
        std::u32string text;
        // Between one and eight pieces are joined with no separator, so blank and comma pieces
        // alone decide whether there is room between the others.
        for (std::uint32_t n = 1 + next(8); n > 0; --n) text += pieces[next(pieces.size())];
        MarkupScope scope;
        std::vector<bool> kept;
        for (const char32_t c : text) {
            scope.Push(c);
            while (const std::optional<bool> decision = scope.Take()) kept.push_back(*decision);
        }
        scope.Finish();
        while (const std::optional<bool> decision = scope.Take()) kept.push_back(*decision);
        ASSERT_EQ(kept.size(), text.size());
        const std::vector<bool> claimed = LinkCharacters(text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Checked one way only: whatever the model claims must be kept. The scope may keep
            // more, such as mentions, topics and codes.
            ASSERT_TRUE(!claimed[i] || kept[i]) << "character " << i << " of " << Utf8(text);
        }
    }
}

TEST(MarkupScopeTest, CharactersAreDecidedBeforeTheTextEnds) {
    MarkupScope scope;
    const auto push = [&](std::u32string_view text) {
        for (const char32_t c : text) scope.Push(c);
    };
    const auto taken = [&] {
        std::u16string decisions;
        while (const std::optional<bool> kept = scope.Take()) decisions += *kept ? u'k' : u'-';
        return decisions;
    };
    push(U"好 https://a.b/c.");
    EXPECT_EQ(taken(), u"--" + std::u16string(13, u'k')) << "the last . may still end the link";
    push(U"，");
    // The comma ends the link, which settles the waiting dot as not kept, and then the comma
    // itself.
    EXPECT_EQ(taken(), u"--");
    push(std::u32string(100, U'好'));
    // Each plain Chinese character is decided as soon as it is pushed.
    EXPECT_EQ(taken(), std::u16string(100, u'-'));
    push(U"[微笑");
    EXPECT_EQ(taken(), u"") << "what could open markup waits";
    push(U"]");
    // The closing bracket completes the code, so all four held characters are kept at once.
    EXPECT_EQ(taken(), u"kkkk");
}

}  // namespace
}  // namespace zelk::text
