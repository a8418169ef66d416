// Splitting only listed words: which characters a split reaches, however
// the words overlap and however the text arrives.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "base/Unicode.h"
#include "text/InputFault.h"
#include "text/SplitWalk.h"
#include "text/WordScope.h"

namespace zelk::text {
namespace {

// A source that brackets every character it is asked for.
struct Brackets : PieceSource {
    // Held in a member so the view returned by PieceOf stays valid after the call.
    std::u16string piece;
    std::u16string_view PieceOf(std::u16string_view character) override {
        piece = u"[" + std::u16string(character) + u"]";
        return piece;
    }
};

// Runs a walk limited to words over text pushed in parts of part UTF-16 units; the default npos
// pushes the whole text at once.
std::u16string Limited(const std::vector<std::u16string>& words, std::u16string_view text,
                       std::size_t part = std::u16string_view::npos) {
    const WordScope scope(words);
    Brackets source;
    std::u16string out;
    SplitWalk walk(source, [&](std::u16string_view, std::u16string_view piece) { out += piece; },
                   {.only = &scope});
    for (std::size_t at = 0; at < text.size();) {
        // Comparing part with what is left avoids computing at + part, which would overflow when
        // part is npos.
        std::size_t end = part >= text.size() - at ? text.size() : at + part;
        // A cut must not separate a surrogate pair: with part 1 and 𠮷 at at, end is at + 1, end -
        // 1 starts the pair, and end moves to at + 2.
        if (end < text.size() && base::StartsSurrogatePair(text, end - 1))
            ++end;  // whole characters
        walk.Push(text.substr(at, end - at));
        at = end;
    }
    // Needed before out is read: in 骆驼骆驼骆 the last 骆 can only be known to lie outside every
    // occurrence once the end is reached.
    walk.Finish();
    return out;
}

// A split limited by --only, keeping --keep's words and markup, through
// the one walk, the text cut into parts of part characters; kept
// characters are shown in braces.
std::u16string Scoped(const std::vector<std::u16string>& only,
                      const std::vector<std::u16string>& keep, bool markup,
                      std::u16string_view text, std::size_t part) {
    // An empty list gives no scope at all, and the walk then gets nullptr instead of a WordScope.
    const std::optional<WordScope> onlyScope =
        only.empty() ? std::nullopt : std::optional<WordScope>(only);
    const std::optional<WordScope> keepScope =
        keep.empty() ? std::nullopt : std::optional<WordScope>(keep);
    Brackets source;
    std::u16string out;
    SplitWalk walk(
        source, [&](std::u16string_view, std::u16string_view piece) { out += piece; },
        {.only = onlyScope ? &*onlyScope : nullptr,
         .keep = keepScope ? &*keepScope : nullptr,
         .keepMarkup = markup,
         .kept = [&](std::u16string_view c) { out += u"{" + std::u16string(c) + u"}"; }});
    // Parts are cut without the surrogate check Limited makes, so this helper is only given text
    // with no surrogate pairs.
    for (std::size_t at = 0; at < text.size(); at += part) walk.Push(text.substr(at, part));
    walk.Finish();
    return out;
}

TEST(WordScopeTest, KeptWordsAndMarkupAreNeverSplitWhateverElseAsks) {
    for (const std::size_t part : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
        // With no --only list everything is split except the occurrence of 李明, so the last 李 is
        // bracketed even though it begins that word.
        EXPECT_EQ(Scoped({}, {u"李明"}, false, u"李明好李", part), u"{李}{明}[好][李]");
        EXPECT_EQ(Scoped({u"明好"}, {u"李明"}, false, u"李明好", part), u"{李}{明}[好]")
            << "--only still splits the rest of its occurrence";
        // With keepMarkup the expected output keeps @好人 and #好# whole, while the lone 好 at the end
        // is split.
        EXPECT_EQ(Scoped({}, {u"好人"}, true, u"@好人 好人#好#好", part),
                  u"{@}{好}{人}[ ]{好}{人}{#}{好}{#}[好]");
        // The bracketed [好] run is kept whole as markup even though 好 is a --only word; the 好 on
        // either side is split.
        EXPECT_EQ(Scoped({u"好"}, {}, true, u"好[好]好", part), u"[好]{[}{好}{]}[好]");
    }
}

TEST(WordScopeTest, OneCharacterPerWordSplitsOnlyTheChosenOneOfEachOccurrence) {
    const std::vector<std::u16string> words = {u"精神", u"神好", u"一二"};
    const WordScope scope(words);
    // Each pair is a word and the index of the character to split: 精神 gives index 1 and 神好 index
    // 0, so both choose 神.
    const ChosenCharacters chosen = {{scope.WordNamed(u"精神"), 1}, {scope.WordNamed(u"神好"), 0}};
    for (const std::size_t part : {std::size_t{1}, std::size_t{1000}}) {
        Brackets source;
        std::u16string out;
        SplitWalk walk(source,
                       [&](std::u16string_view, std::u16string_view piece) { out += piece; },
                       {.only = &scope, .onePerWord = &chosen});
        const std::u16string_view text = u"精神好，一二精神，神好";
        for (std::size_t at = 0; at < text.size(); at += part) walk.Push(text.substr(at, part));
        walk.Finish();
        // In 精神好 the two occurrences overlap on 神, and only that shared character is bracketed.
        EXPECT_EQ(out, u"精[神]好，一二精[神]，[神]好") << "overlapping occurrences share it";
        // 一二 occurs once, and no character is chosen for it, so that occurrence is counted whole.
        EXPECT_EQ(walk.WholeOccurrences(), 1u) << "一二 has no character chosen";
    }
}

TEST(WordScopeTest, OnlyCharactersInsideOccurrencesAreSplit) {
    // 精神 and 神好 overlap in 精神好, so all three characters are split; 精神病 splits only 精神, and the
    // lone 好 is in no occurrence.
    EXPECT_EQ(Limited({u"精神", u"神好"}, u"精神好，精神病，好"), u"[精][神][好]，[精][神]病，好");
    EXPECT_EQ(Limited({u"好"}, u"好人好事"), u"[好]人[好]事");  // one character: every occurrence
    EXPECT_EQ(Limited({u"骆驼"}, u"骆驼骆驼骆"), u"[骆][驼][骆][驼]骆");  // touching occurrences
    EXPECT_EQ(Limited({u"人民", u"民"}, u"人民，民，人"), u"[人][民]，[民]，人");
    // The first 和 matches the one-character word 和; the last three characters match 共和国, which
    // also contains 和.
    EXPECT_EQ(Limited({u"共和国", u"和"}, u"共和共和国"), u"共[和][共][和][国]");
    EXPECT_EQ(Limited({u"𠮷野"}, u"𠮷野家𠮷"),
              u"[𠮷][野]家𠮷");  // a surrogate pair is one character
    // The newline sits between the characters, so 精神 does not occur and nothing is split.
    EXPECT_EQ(Limited({u"精神"}, u"精\n神"), u"精\n神");
    EXPECT_EQ(Limited({u"精神"}, u""), u"");
}

TEST(WordScopeTest, WhereTheTextIsCutChangesNothing) {
    std::mt19937 random(7305);
    const std::u16string alphabet = u"精神好人民共和国𠮷野，";
    std::u16string text;
    for (int i = 0; i < 3000; ++i) {
        std::size_t at = random() % alphabet.size();
        // If the random index lands on the low half of a pair, it steps back to the pair's start
        // so the text never gets a lone low surrogate.
        if (at > 0 && base::StartsSurrogatePair(alphabet, at - 1)) --at;
        text += alphabet.substr(at, base::CharacterLength(alphabet, at));
    }
    const std::vector<std::u16string> words = {u"精神", u"神好", u"人民共和国",
                                               u"和",   u"𠮷野", u"好好"};
    const std::u16string whole = Limited(words, text);
    // Each part size must give the same output as one push of the whole text, including sizes
    // smaller than a word.
    for (std::size_t part : {1u, 2u, 3u, 7u, 100u}) EXPECT_EQ(Limited(words, text, part), whole);
}

TEST(WordScopeTest, WordListsAreReadByLineAndSayWhatMatchesNothing) {
    // Line ends of every kind; blanks around a word dropped; a byte-order
    // mark read at the start only.
    const WordList list = ParseWordList(
        "\xEF\xBB\xBF# words\n\n精神\r\n 骆驼\u3000\r阴阳\r\r  # comment\n\xEF\xBB\xBF好人\n精神 "
        "100 n\n"
        "abc\n难\t",
        "w.txt");
    // Line ends are \n, \r\n taken as one, and a lone \r. The lines are 1 comment, 2 empty, 3 精神,
    // 4 骆驼 with blanks dropped, 5 阴阳, 6 empty, 7 comment, 8 to 10 skipped, and 11 难 with its tab
    // dropped.
    EXPECT_EQ(list.words, (std::vector<std::u16string>{u"精神", u"骆驼", u"阴阳", u"难"}));
    std::vector<std::string> skipped;
    // Skipped lines do not stop the parse; each becomes an InputFault that names the file and line
    // number.
    for (const InputFault& error : list.skipped) skipped.push_back(error.what());
    EXPECT_EQ(skipped, (std::vector<std::string>{
                           "w.txt:8: the line '\xEF\xBB\xBF好人' has a blank or a "
                           "byte-order mark inside a word",
                           "w.txt:9: the line '精神 100 n' has a blank or a byte-order "
                           "mark inside a word",
                           "w.txt:10: the word 'abc' has no Chinese character"}));
    // Gives the message of the InputFault that ParseWordList throws, or "<no error>" when it
    // throws none.
    const auto faultOf = [](std::string_view text) {
        try {
            ParseWordList(text, "w.txt");
        } catch (const InputFault& error) {
            return std::string(error.what());
        }
        return std::string("<no error>");
    };
    // Bad UTF-8 makes the whole list fail, while a blank inside a word only skips that line.
    EXPECT_EQ(faultOf("精神\n\xFF\n"), "w.txt:2: the word is not valid UTF-8");
    EXPECT_EQ(faultOf("# only a comment\n\n"), "w.txt: no word to split");
    // A list whose only line is skipped fails the same way as a list with no lines.
    EXPECT_EQ(faultOf("abc\n"), "w.txt: no word to split");
    EXPECT_THROW(CheckWords({}), InputFault);
    EXPECT_THROW(CheckWords({u"好", u"々"}), InputFault);  // a sign of repetition is no character
    // A word needs at least one Chinese character; other characters around it are allowed.
    EXPECT_NO_THROW(CheckWords({u"a好"}));
}

// The characters inside occurrences, found the slow and obvious way.
std::u16string Bracketed(const std::vector<std::u16string>& words, const std::u16string& text) {
    std::vector<bool> covered(text.size());
    for (const std::u16string& word : words) {
        for (std::size_t at = text.find(word); at != std::u16string::npos;
             at = text.find(word, at + 1)) {
            // A match that begins on the low half of a pair is not a real occurrence, so it is
            // skipped.
            if (at > 0 && base::StartsSurrogatePair(text, at - 1)) continue;  // inside a pair
            std::fill(covered.begin() + at, covered.begin() + at + word.size(), true);
        }
    }
    std::u16string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = base::CharacterLength(text, i);
        const std::u16string character = text.substr(i, length);
        out += covered[i] ? u"[" + character + u"]" : character;
        i += length;
    }
    return out;
}

TEST(WordScopeTest, NestedAndOverlappingOccurrencesCoverWhatTheyReach) {
    std::mt19937 random(2718);
    const std::u16string alphabet = u"精神好人民𠮷";
    const auto randomText = [&](std::size_t length) {
        std::u16string text;
        while (text.size() < length) {
            std::size_t at = random() % alphabet.size();
            if (at > 0 && base::StartsSurrogatePair(alphabet, at - 1)) --at;
            text += alphabet.substr(at, base::CharacterLength(alphabet, at));
        }
        return text;
    };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::u16string> words;
        // The length counts UTF-16 units and randomText may go one past it with a pair, so a word
        // has 1 to 8 units.
        for (int w = 0; w < 4; ++w) words.push_back(randomText(1 + random() % 7));
        const std::u16string text = randomText(200);
        ASSERT_EQ(Limited(words, text), Bracketed(words, text)) << round;
    }
}

TEST(WordScopeTest, ALongWordCostsTheSameForEachCharacter) {
    // Every character of a word of 10,000 starts an occurrence of the word
    // made of it repeated: each occurrence is marked and let go once, not
    // once for each of its characters.
    const std::u16string word(10000, u'好');
    const std::u16string text(50000, u'好');
    const WordScope scope({word});
    Brackets source;
    std::size_t split = 0;
    SplitWalk walk(
        source, [&](std::u16string_view, std::u16string_view piece) { split += piece.size() == 3; },
        {.only = &scope});
    walk.Push(text);
    walk.Finish();
    EXPECT_EQ(split, text.size());
    // Each of the 50,000 characters may cost at most two cover steps, however long the word that
    // covers it.
    EXPECT_LE(walk.CoverSteps(), 2 * text.size());
}

TEST(WordScopeTest, BuiltInStepsAsItIsWholeAndInWorkLinearInTheList) {
    std::mt19937 random(1234);
    const std::u16string alphabet = u"精神好人民共和国天下春风明月江南";
    const auto words = [&](std::size_t count) {
        std::vector<std::u16string> list;
        for (std::size_t i = 0; i < count; ++i) {
            std::u16string word;
            for (std::size_t n = 2 + random() % 6; n > 0; --n)
                word += alphabet[random() % alphabet.size()];
            list.push_back(word);
        }
        return list;
    };
    const auto build = [](const std::vector<std::u16string>& list, std::size_t budget,
                          std::size_t& steps) {
        WordScopeBuilder builder;
        for (const std::u16string& word : list) builder.Add(word);
        // Link does at most budget of the work per call and returns true once linking is done, so
        // steps counts the calls it took.
        steps = 1;
        while (!builder.Link(budget)) ++steps;
        const std::uint64_t work = builder.Work();
        return std::pair(builder.Finish(), work);
    };
    const std::vector<std::u16string> small = words(20000);
    std::vector<std::u16string> large = small;
    for (std::u16string& word : words(20000)) large.push_back(word);
    std::size_t steps = 0;
    const std::uint64_t smallWork = build(small, 1000, steps).second;
    EXPECT_GT(steps, 10u) << "the links are made in many steps";
    const std::uint64_t largeWork = build(large, 1000, steps).second;
    // The factor 21/10 leaves a little slack over doubling the work for twice the words.
    EXPECT_LE(largeWork, smallWork * 21 / 10) << "twice the words, twice the work";
    // Built in steps, it finds what one built at once finds.
    const std::u16string text = words(3000)[0] + alphabet + words(1)[0];
    std::u16string stepwise;
    Brackets source;
    // A budget of 7 spreads the linking over many more steps than the budget of 1000 above.
    const WordScope scope = build(small, 7, steps).first;
    SplitWalk walk(source,
                   [&](std::u16string_view, std::u16string_view piece) { stepwise += piece; },
                   {.only = &scope});
    walk.Push(text);
    walk.Finish();
    EXPECT_EQ(stepwise, Limited(small, text));
    WordScopeBuilder empty;
    // Finish throws when no word was added.
    EXPECT_THROW(empty.Finish(), InputFault);
    // Add throws for a word with no Chinese character, as CheckWords does for a list.
    EXPECT_THROW(empty.Add(u"abc"), InputFault);
}

}  // namespace
}  // namespace zelk::text
