// The dictionary a program without the database holds: the sets composed
// as zelk-dict composes them, the user's entries over them, and the splits
// and joins under way keeping what they started with.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "join/Joiner.h"
#include "session/DictionarySession.h"

namespace zelk::session {
namespace {

using base::DictionaryEntry;
// The generated set gives 李 a split of itself, so a chosen set's 李 木子 never shows, since a chosen
// set only fills keys without an entry. 字 and 是 are only in the chosen sets, and the supplement's
// 讠青 replaces 请 言青.
text::ShippedSets Sets() {
    text::ShippedSets sets;
    sets.Put("generated", {{"好", "女子"}, {"李", "李"}, {"请", "言青"}, {"林", "木木"}});
    sets.Put("supplement", {{"请", "讠青"}});
    sets.Put("top-bottom", {{"李", "木子"}, {"字", "宀子"}});
    sets.Put("structures", {{"李", "木子"}, {"字", "宀子"}, {"是", "日疋"}});
    return sets;
}

DictionarySession Session() {
    return DictionarySession(Sets());
}

// Pushes the whole text at once and appends what Finish gives, so nothing a run holds back until
// its end is lost. An empty request leaves the session's choice of set as it stands.
std::u16string Split(DictionarySession& session, std::u16string_view text,
                     const SplitRequest& request = {}) {
    std::unique_ptr<SplitRun> run = session.StartSplit(request);
    std::u16string out(run->Push(text));
    out += run->Finish();
    return out;
}

// A model in which 好 and 林 are common, as the joiner reads one.
join::CharacterModel Model() {
    return join::CharacterModel("好\t100\n林\t100\n女\t10\n子\t10\n木\t10\n");
}

TEST(DictionarySessionTest, TheChosenSetComesAndGoesWithTheChoice) {
    DictionarySession session = Session();
    // With no set chosen, 字 and 是 have no entry and stay whole, while 李 gives its generated split,
    // which is itself.
    EXPECT_EQ(Split(session, u"好李字请是"), u"女子李字讠青是");
    session.Choose("top-bottom");
    EXPECT_EQ(Split(session, u"好李字请是"), u"女子李宀子讠青是");
    session.Choose("structures");
    EXPECT_EQ(Split(session, u"好李字请是"), u"女子李宀子讠青日疋");
    // Replacing the chosen set takes effect at once: 字 now gives 子, and 是, which the new set
    // lacks, stays whole.
    session.SetShippedSet("structures", {{"字", "子"}});
    EXPECT_EQ(Split(session, u"字是"), u"子是");
    // The empty name clears the choice, so 字 is left without an entry.
    session.Choose("");
    EXPECT_EQ(Split(session, u"字"), u"字");
}

TEST(DictionarySessionTest, TheUsersEntriesAreTheirOwnAndReplaceTheSets) {
    DictionarySession session = Session();
    session.Save("好", "女孑");
    // The key is kept as written, "Q", and UserEntriesTsv gives it back that way, though a lookup
    // or split of "q" finds it too.
    session.Save("Q", "[Q]");
    ASSERT_TRUE(session.Lookup("好"));
    EXPECT_EQ(session.Lookup("好")->value, "女孑");
    EXPECT_TRUE(session.Lookup("好")->own);
    EXPECT_TRUE(session.Lookup("q")->own) << "a key of either case is one key";
    EXPECT_FALSE(session.Lookup("请")->own);
    EXPECT_FALSE(session.Lookup("龘"));
    EXPECT_EQ(Split(session, u"好q"), u"女孑[Q]");

    // Removing the user's 好 brings back the shipped 女子 rather than leaving 好 whole. A second
    // removal finds nothing and gives false.
    EXPECT_TRUE(session.Remove("好"));
    EXPECT_FALSE(session.Remove("好"));
    EXPECT_FALSE(session.Remove("请")) << "the shipped entries are not the user's to delete";
    EXPECT_EQ(Split(session, u"好请"), u"女子讠青");
    EXPECT_EQ(session.UserEntriesTsv(), "Q\t[Q]\n");
}

TEST(DictionarySessionTest, StoredEntriesAreReadAsFarAsTheyCanBe) {
    DictionarySession session = Session();
    session.Save("甲", "一");
    // The second and third lines fail and are skipped with their faults, and the first and fourth
    // are kept. The saved 甲 is dropped, so 甲 is left whole below.
    const std::vector<text::InputFault> faults =
        session.LoadUserEntries("好\t女孑\n坏\n多\t1\t2\n请\t讠青\n");
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].code(), text::FaultCode::NoTab);
    EXPECT_EQ(faults[0].line(), 2u);
    EXPECT_EQ(faults[0].text(), "坏");
    EXPECT_EQ(faults[1].code(), text::FaultCode::MoreThanTwoFields);
    EXPECT_EQ(faults[1].line(), 3u);
    EXPECT_EQ(session.UserEntryCount(), 2u) << "the stored entries replace the user's";
    EXPECT_EQ(session.UserEntriesTsv(), "好\t女孑\n请\t讠青\n");
    EXPECT_EQ(Split(session, u"好甲"), u"女孑甲");
}

TEST(DictionarySessionTest, AnImportIsStrictAndChangesNothingOnAFault) {
    DictionarySession session = Session();
    session.Save("甲", "一");
    try {
        // The good first line comes before the fault on the second, yet it is not kept: the whole
        // import is refused.
        session.ImportUserEntries("乙\t二\n坏的一行\n", "bad.tsv");
        FAIL() << "a line without a tab was taken";
    } catch (const text::InputFault& fault) {
        EXPECT_EQ(fault.code(), text::FaultCode::NoTab);
        EXPECT_EQ(fault.source(), "bad.tsv");
        EXPECT_EQ(fault.line(), 2u);
    }
    EXPECT_EQ(session.UserEntriesTsv(), "甲\t一\n");
    // 甲 with a new value counts as changed, the first 乙 as added and the second 乙 as repeated. The
    // last row for a key wins, so 乙 ends as 二.
    const base::ImportSummary summary = session.ImportUserEntries("甲\t二\n乙\t一\n乙\t二\n", "");
    EXPECT_EQ(summary.added, 1u);
    EXPECT_EQ(summary.changed, 1u);
    EXPECT_EQ(summary.repeated, 1u);
    EXPECT_EQ(session.UserEntriesTsv(), "甲\t二\n乙\t二\n");
}

TEST(DictionarySessionTest, ASplitUnderWayKeepsTheDictionaryItStartedWith) {
    DictionarySession session = Session();
    // The separator goes between the pieces of neighbouring characters, across Pushes too: "女子 李
    // 女子".
    std::unique_ptr<SplitRun> run = session.StartSplit({.separator = u" "});
    std::u16string out(run->Push(u"好"));
    // The save and the choice come after the run started, so its second Push still splits 好 as 女子.
    // Only a new split sees the user's 好 好 and top-bottom's 字 宀子.
    session.Save("好", "好");
    session.Choose("top-bottom");
    out += run->Push(u"李好");
    out += run->Finish();
    EXPECT_EQ(out, u"女子 李 女子");
    EXPECT_EQ(Split(session, u"好字"), u"好宀子");
}

// What a split writes reaches its observer a character at a time (the
// window's progress), or in parts of at least the size asked and what is
// left at the end of each Push and Finish (a tool's output); Push and
// Finish then give nothing.
TEST(DictionarySessionTest, AnObserverTakesEachCharacterOrPartsAsAsked) {
    DictionarySession session = Session();
    // Part 0 asks for each character's piece alone, and part 5 for pieces gathered until they
    // reach five UTF-16 units.
    for (std::size_t part : {0, 5}) {
        std::vector<std::u16string> taken;
        std::unique_ptr<SplitRun> run = session.StartSplit(
            {}, {[&](std::u16string_view written) { taken.emplace_back(written); }, part});
        std::u16string given(run->Push(u"好请林好x"));
        // Taken before the second Push, to show how many parts the first Push handed over by its
        // end.
        const std::size_t afterPush = taken.size();
        given += run->Push(u"请");
        given += run->Finish();
        // With an observer, everything written goes to it, and the values Push and Finish return
        // stay empty.
        EXPECT_EQ(given, u"");
        std::u16string all;
        for (const std::u16string& written : taken) all += written;
        EXPECT_EQ(all, u"女子讠青木木女子x讠青");
        if (part == 0) {
            EXPECT_EQ(taken, (std::vector<std::u16string>{u"女子", u"讠青", u"木木", u"女子", u"x",
                                                          u"讠青"}));
        } else {
            // Five units are reached with the third character's piece.
            EXPECT_EQ(taken, (std::vector<std::u16string>{u"女子讠青木木", u"女子x", u"讠青"}));
            EXPECT_EQ(afterPush, 2u) << "the rest of a Push is given at its end";
        }
    }
}

TEST(DictionarySessionTest, AJoinReadsWithTheDictionaryOfItsStart) {
    DictionarySession session = Session();
    // A join needs a character model, and without one StartJoin throws before any run exists.
    EXPECT_THROW(session.StartJoin({}), std::logic_error) << "no model yet";
    session.SetModel(Model());
    // Started before 林 is saved as 双木, this run reads 木木 as 林, while the run started after it
    // reads 双木 as 林.
    std::unique_ptr<JoinRun> before = session.StartJoin({});
    session.Save("林", "双木");
    std::unique_ptr<JoinRun> after = session.StartJoin({});
    const auto read = [](JoinRun& run, std::u16string_view text) {
        std::u16string out = run.Push(text);
        return out + run.Finish();
    };
    EXPECT_EQ(read(*before, u"女子木木"), u"好林");
    EXPECT_EQ(read(*after, u"女子双木"), u"好林");
    // Unlike a split, a join refuses a separator with a Chinese character in it.
    EXPECT_THROW(session.StartJoin({.separator = u"丨"}), text::InputFault)
        << "a separator with Chinese in it";
}

TEST(DictionarySessionTest, OneCharacterPerWordIsChosenWithTheModel) {
    DictionarySession session = Session();
    // Only the words 好林 and 人人 are touched, and of 好林 the model picks one character to split. 人人
    // has no entries and stays whole.
    const SplitRequest request{.only = ChooseWords({u"好林", u"人人"}), .onePerWord = true};
    EXPECT_THROW(session.StartSplit(request), std::logic_error) << "no model yet";
    session.SetModel(Model());
    std::unique_ptr<SplitRun> run = session.StartSplit(request);
    std::u16string out(run->Push(u"好林人人"));
    out += run->Finish();
    // Either character of 好林 may be the one picked, so both outputs pass.
    EXPECT_TRUE(out == u"女子林人人" || out == u"好木木人人") << "one character of 好林";
    EXPECT_EQ(run->WholeOccurrences(), 1u);
    // NextText starts a new text in the same run, and the count goes on from 1 instead of starting
    // over.
    run->NextText();
    out = run->Push(u"人人好林");
    out += run->Finish();
    EXPECT_EQ(run->WholeOccurrences(), 2u) << "counted over every text of the run";
}

TEST(DictionarySessionTest, ARequestIsCheckedBeforeAnythingStarts) {
    DictionarySession session = Session();
    // Gives the code of the InputFault that StartSplit throws, or nothing when the request is
    // taken.
    const auto code = [&](const SplitRequest& request) {
        try {
            session.StartSplit(request);
        } catch (const text::InputFault& fault) {
            return std::optional(fault.code());
        }
        return std::optional<text::FaultCode>();
    };
    EXPECT_EQ(code({.set = "topBottom"}), text::FaultCode::UnknownSet);
    // generated is a base set and cannot be chosen. Only sets of the chosen role can.
    EXPECT_EQ(code({.set = "generated"}), text::FaultCode::UnknownSet) << "a base set is no choice";
    EXPECT_EQ(code({.onePerWord = true}), text::FaultCode::OnePerWordWithoutOnly);
    // A mark must hold a placeholder such as {c} or {p}, and "[]" holds none.
    EXPECT_EQ(code({.mark = u"[]"}), text::FaultCode::MarkWithoutPlaceholder);
    EXPECT_EQ(code({.separator = u"丨"}), std::nullopt) << "a split is written as asked";
    EXPECT_EQ(Split(session, u"字"), u"字") << "a refused request chose nothing";
    // The set named here is valid, but the other fault refuses the whole request, so top-bottom is
    // not chosen either, as the next split shows.
    EXPECT_EQ(code({.set = "top-bottom", .onePerWord = true}),
              text::FaultCode::OnePerWordWithoutOnly);
    EXPECT_EQ(Split(session, u"字"), u"字") << "a refused request chose nothing";
    EXPECT_THROW(session.Choose("alternatives"), text::InputFault);
    // In the mark, {c} stands for the character and {p} for its piece.
    EXPECT_EQ(Split(session, u"好字", {.set = "top-bottom", .mark = u"{c}({p})"}),
              u"好(女子)字(宀子)");
    // A set named in a request stays chosen in the session after the run.
    EXPECT_EQ(Split(session, u"字"), u"宀子") << "the request's set stays chosen";
}

TEST(DictionarySessionTest, AVariedSplitCountsOnOverTheTextsOfItsRun) {
    DictionarySession session = Session();
    // With a second split for 好, the seed decides which split each occurrence gets. The check at
    // the end needs at least two of the sixteen seeds to give different outputs.
    session.SetShippedSet("alternatives", {{"好", "女孑"}, {"请", "言青"}});
    std::vector<std::u16string> whole, parts;
    for (std::uint32_t seed = 0; seed < 16; ++seed) {
        std::unique_ptr<SplitRun> one = session.StartSplit({.seed = seed});
        // Both sides keep only what Push returns, so they compare like for like.
        whole.emplace_back(one->Push(u"好好好好"));
        std::unique_ptr<SplitRun> two = session.StartSplit({.seed = seed});
        std::u16string text(two->Push(u"好好"));
        two->Finish();
        // The second half is a new text of the same run, yet it must come out as the third and
        // fourth 好 of one text would.
        two->NextText();
        text += two->Push(u"好好");
        parts.push_back(text);
    }
    EXPECT_EQ(whole, parts) << "the place of a character counts over every text";
    EXPECT_NE(std::count(whole.begin(), whole.end(), whole.front()), 16) << "no variation";
}

// The database's part, as the session sees it: entries looked up one by
// one, with a count of the lookups.
class FakeStore : public StoredDictionary {
  public:
    explicit FakeStore(std::vector<DictionaryEntry> entries) {
        dictionary_.Merge(entries, base::MergePolicy::ReplaceAll);
    }
    // Hands out a source that counts each lookup on this store, and records the flag it was asked
    // with.
    std::unique_ptr<text::PieceSource> Pieces(bool everyOccurrence) override {
        lastEveryOccurrence = everyOccurrence;
        return std::make_unique<Counting>(*this);
    }
    // Tells whether a character has a piece by reading the entries directly, without counting a
    // lookup.
    std::function<bool(char32_t)> EntryTest() override {
        return [this](char32_t character) { return dictionary_.PieceFor(character) != nullptr; };
    }
    // Each call counts as one read of the whole store, which the tests below hold to a single
    // read.
    std::vector<DictionaryEntry> Entries() override {
        ++reads;
        return dictionary_.Entries();
    }
    int lookups = 0;
    int reads = 0;
    bool lastEveryOccurrence = false;

  private:
    struct Counting : text::PieceSource {
        explicit Counting(FakeStore& store) : store(store) {}
        std::u16string_view PieceOf(std::u16string_view character) override {
            ++store.lookups;
            return store.dictionary_.PieceOf(character);
        }
        FakeStore& store;
    };
    text::MemoryDictionary dictionary_;
};

TEST(DictionarySessionTest, AStoreIsLookedUpAndAChosenSetComposesItsOwnEntries) {
    DictionarySession session = Session();
    session.Save("甲", "一");  // the user's entries in memory are not the store's
    auto store = std::make_shared<FakeStore>(std::vector<DictionaryEntry>{
        {"好", "女孑"}, {"请", "讠青"}, {"李", "李"}, {"字", std::nullopt}});
    session.UseStore(store);
    // Each of the four characters is looked up once in the store. 字's null entry gives nothing for
    // it, and 甲, saved only in memory, stays whole.
    EXPECT_EQ(Split(session, u"好请字甲", {.everyOccurrence = true}), u"女孑讠青甲");
    EXPECT_EQ(store->lookups, 4);
    EXPECT_TRUE(store->lastEveryOccurrence);
    EXPECT_EQ(store->reads, 0) << "a split reads no whole store";

    // 好 女孑 is no shipped split: the store's own, over the sets; 字 has a
    // null entry of its own, which the chosen set does not fill; 李 李 is the
    // generated set's.
    EXPECT_EQ(Split(session, u"好请李字是", {.set = "structures"}), u"女孑讠青李日疋");
    // A chosen set is composed with the store's whole entries, so those are read once instead of
    // looking up each character.
    EXPECT_EQ(store->lookups, 4) << "a chosen set is composed in memory";
    EXPECT_EQ(store->reads, 1);
    session.Choose("");

    // Made with no set chosen, so 是, which only the structures set splits, counts as whole.
    text::CoverageCounter counter = session.Coverage();
    counter.Add("好是");
    EXPECT_EQ(counter.splitCharacters(), 1u) << "the store's entries, not the sets'";
    // With true, the single part 孑 finds nothing, while 女 and 孑 together find 好 女孑.
    EXPECT_EQ(session.Find({"孑"}, true).size(), 0u);
    EXPECT_EQ(session.Find({"女", "孑"}, true), (std::vector<DictionaryEntry>{{"好", "女孑"}}));
    session.SetModel(Model());
    std::unique_ptr<JoinRun> join = session.StartJoin({});
    std::u16string read = join->Push(u"女孑讠青");
    read += join->Finish();
    EXPECT_EQ(read, u"好请") << "read back with the store's entries";
    // The join uses the same read as the chosen split above, with no second read.
    EXPECT_EQ(store->reads, 1) << "read once for all that needs every entry";
}

TEST(DictionarySessionTest, AJoinerMadeAheadIsTakenOnlyForTheEntriesItWasMadeFrom) {
    const auto readBack = [](DictionarySession& session, std::u16string_view text) {
        std::unique_ptr<JoinRun> join = session.StartJoin({});
        std::u16string read = join->Push(text);
        return read + join->Finish();
    };
    const std::vector<DictionaryEntry> stored{{"好", "女子"}, {"林", "木木"}};
    const std::vector<DictionaryEntry> withoutLin{{"好", "女子"}};
    // A joiner that knows no 林, offered as made from entries, so that the
    // reading shows which joiner read.
    const auto offer = [&](DictionarySession& session, const std::vector<DictionaryEntry>& from) {
        // The joiner is built from entries without 林, whatever entries it is offered as made from.
        // So a reading of 木木 as 林 shows that the session's own joiner did the reading.
        session.OfferJoiner(std::make_shared<const join::Joiner>(withoutLin, Model()),
                            std::make_shared<const std::vector<DictionaryEntry>>(from));
    };

    DictionarySession same = Session();
    same.UseStore(std::make_shared<FakeStore>(stored));
    same.SetModel(Model());
    offer(same, stored);
    // The offered joiner knows no 林, so 木木 stays as it is.
    EXPECT_EQ(readBack(same, u"女子木木"), u"好木木") << "taken: made from the store's entries";

    DictionarySession other = Session();
    other.UseStore(std::make_shared<FakeStore>(stored));
    other.SetModel(Model());
    // Offered as made from entries that differ from the store's, so the session builds its own
    // joiner.
    offer(other, withoutLin);
    EXPECT_EQ(readBack(other, u"女子木木"), u"好林") << "left: made from other entries";

    DictionarySession renewed = Session();
    renewed.UseStore(std::make_shared<FakeStore>(stored));
    renewed.SetModel(Model());
    offer(renewed, stored);
    // Setting the model again, even the same one, drops the joiner offered before.
    renewed.SetModel(Model());
    EXPECT_EQ(readBack(renewed, u"女子木木"), u"好林") << "left: made over the model before";
}

TEST(DictionarySessionTest, FindAndCoverageSeeTheComposedDictionary) {
    DictionarySession session = Session();
    session.Choose("top-bottom");
    // The ranks put 字 before 好, and Find orders its results by them.
    session.SetRanks(text::CharacterRanks("字\n好\n"));
    const std::vector<DictionaryEntry> expected = {{"字", "宀子"}, {"好", "女子"}};
    EXPECT_EQ(session.Find({"", "子"}, false), expected)
        << "the most frequent first, not in pinyin's order";
    EXPECT_TRUE(session.Find({""}, false).empty()) << "no parts find nothing";
    EXPECT_EQ(session.Find({"女", "子"}, true), (std::vector<DictionaryEntry>{{"好", "女子"}}));

    // A level further through the set for every structure, chosen or not.
    text::ShippedSets sets;
    sets.Put("generated", {{"提", "扌是"}});
    sets.Put("structures", {{"是", "日疋"}});
    DictionarySession leftRight(std::move(sets));
    // The search goes one level further through the structures set: 提 扌是 is found because 是 splits
    // into 日疋, even while no set is chosen.
    EXPECT_EQ(leftRight.Find({"疋"}, false), (std::vector<DictionaryEntry>{{"提", "扌是"}}));
    leftRight.Choose("structures");
    // Once chosen, 是 日疋 is an entry of its own and comes first.
    EXPECT_EQ(leftRight.Find({"疋"}, false),
              (std::vector<DictionaryEntry>{{"是", "日疋"}, {"提", "扌是"}}));

    text::CoverageCounter counter = session.Coverage();
    session.Choose("");  // a counter counts with the dictionary it was made with
    counter.Add("字字李甲a");
    // 字, 字, 李 and 甲 are Chinese, and a is not. 李 splits as itself, while 甲 has no entry.
    EXPECT_EQ(counter.chineseCharacters(), 4u);
    EXPECT_EQ(counter.splitCharacters(), 3u) << "字 split by the top-bottom set it was made with";
}

}  // namespace
}  // namespace zelk::session
