// The dictionary a program without the database holds: the sets composed
// as zelk-dict composes them, the user's entries over them, and the splits
// and joins under way keeping what they started with.
#include <gtest/gtest.h>

#include "session/DictionarySession.h"

namespace zelk::session {
namespace {

using base::DictionaryEntry;
using Set = DictionarySession::ShippedSet;

DictionarySession Session() {
    text::ShippedSets sets;
    sets.generated = {{"好", "女子"}, {"李", "李"}, {"请", "言青"}, {"林", "木木"}};
    sets.supplement = {{"请", "讠青"}};
    sets.topBottom = {{"李", "木子"}, {"字", "宀子"}};
    sets.structures = {{"李", "木子"}, {"字", "宀子"}, {"是", "日疋"}};
    return DictionarySession(std::move(sets));
}

std::u16string Split(DictionarySession& session, std::u16string_view text) {
    std::unique_ptr<SplitRun> run =
        session.StartSplit(text::PieceFormat(std::nullopt, std::nullopt));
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
    EXPECT_EQ(Split(session, u"好李字请是"), u"女子李字讠青是");
    session.UseExtraSet(text::ExtraSet::TopBottom);
    EXPECT_EQ(Split(session, u"好李字请是"), u"女子李宀子讠青是");
    session.UseExtraSet(text::ExtraSet::Structures);
    EXPECT_EQ(Split(session, u"好李字请是"), u"女子李宀子讠青日疋");
    session.SetShippedSet(Set::Structures, {{"字", "子"}});
    EXPECT_EQ(Split(session, u"字是"), u"子是");
    session.UseExtraSet(text::ExtraSet::None);
    EXPECT_EQ(Split(session, u"字"), u"字");
}

TEST(DictionarySessionTest, TheUsersEntriesAreTheirOwnAndReplaceTheSets) {
    DictionarySession session = Session();
    session.Save("好", "女孑");
    session.Save("Q", "[Q]");
    ASSERT_TRUE(session.Lookup("好"));
    EXPECT_EQ(session.Lookup("好")->value, "女孑");
    EXPECT_TRUE(session.Lookup("好")->own);
    EXPECT_TRUE(session.Lookup("q")->own) << "a key of either case is one key";
    EXPECT_FALSE(session.Lookup("请")->own);
    EXPECT_FALSE(session.Lookup("龘"));
    EXPECT_EQ(Split(session, u"好q"), u"女孑[Q]");

    EXPECT_TRUE(session.Remove("好"));
    EXPECT_FALSE(session.Remove("好"));
    EXPECT_FALSE(session.Remove("请")) << "the shipped entries are not the user's to delete";
    EXPECT_EQ(Split(session, u"好请"), u"女子讠青");
    EXPECT_EQ(session.UserEntriesTsv(), "Q\t[Q]\n");
}

TEST(DictionarySessionTest, StoredEntriesAreReadAsFarAsTheyCanBe) {
    DictionarySession session = Session();
    session.Save("甲", "一");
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
        session.ImportUserEntries("乙\t二\n坏的一行\n", "bad.tsv");
        FAIL() << "a line without a tab was taken";
    } catch (const text::InputFault& fault) {
        EXPECT_EQ(fault.code(), text::FaultCode::NoTab);
        EXPECT_EQ(fault.source(), "bad.tsv");
        EXPECT_EQ(fault.line(), 2u);
    }
    EXPECT_EQ(session.UserEntriesTsv(), "甲\t一\n");
    const base::ImportSummary summary = session.ImportUserEntries("甲\t二\n乙\t一\n乙\t二\n", "");
    EXPECT_EQ(summary.added, 1u);
    EXPECT_EQ(summary.changed, 1u);
    EXPECT_EQ(summary.repeated, 1u);
    EXPECT_EQ(session.UserEntriesTsv(), "甲\t二\n乙\t二\n");
}

TEST(DictionarySessionTest, ASplitUnderWayKeepsTheDictionaryItStartedWith) {
    DictionarySession session = Session();
    std::unique_ptr<SplitRun> run = session.StartSplit(text::PieceFormat(u" ", std::nullopt));
    std::u16string out(run->Push(u"好"));
    session.Save("好", "好");
    session.UseExtraSet(text::ExtraSet::TopBottom);
    out += run->Push(u"李好");
    out += run->Finish();
    EXPECT_EQ(out, u"女子 李 女子");
    EXPECT_EQ(Split(session, u"好字"), u"好宀子");
}

TEST(DictionarySessionTest, AJoinReadsWithTheDictionaryOfItsStart) {
    DictionarySession session = Session();
    EXPECT_THROW(session.StartJoin(u""), std::logic_error) << "no model yet";
    session.SetModel(Model());
    std::unique_ptr<JoinRun> before = session.StartJoin(u"");
    session.Save("林", "双木");
    std::unique_ptr<JoinRun> after = session.StartJoin(u"");
    const auto read = [](JoinRun& run, std::u16string_view text) {
        std::u16string out = run.Push(text);
        return out + run.Finish();
    };
    EXPECT_EQ(read(*before, u"女子木木"), u"好林");
    EXPECT_EQ(read(*after, u"女子双木"), u"好林");
    EXPECT_THROW(session.StartJoin(u"丨"), text::InputFault) << "a separator with Chinese in it";
}

TEST(DictionarySessionTest, OneCharacterPerWordIsChosenWithTheModel) {
    DictionarySession session = Session();
    const std::vector<std::u16string> words = {u"好林", u"人人"};
    const text::WordScope scope(words);
    EXPECT_THROW(session.ChooseOnePerWord(scope, words), std::logic_error) << "no model yet";
    session.SetModel(Model());
    const std::shared_ptr<const text::ChosenCharacters> chosen =
        session.ChooseOnePerWord(scope, words);
    ASSERT_EQ(chosen->size(), 1u);
    EXPECT_LT(chosen->at(scope.WordNamed(u"好林")), 2u);
    std::unique_ptr<SplitRun> run = session.StartSplit(
        text::PieceFormat(std::nullopt, std::nullopt),
        {.only = std::make_shared<const text::WordScope>(words), .onePerWord = chosen});
    std::u16string out(run->Push(u"好林人人"));
    out += run->Finish();
    EXPECT_TRUE(out == u"女子林人人" || out == u"好木木人人") << "one character of 好林";
    EXPECT_EQ(run->WholeOccurrences(), 1u);
}

TEST(DictionarySessionTest, FindAndCoverageSeeTheComposedDictionary) {
    DictionarySession session = Session();
    session.UseExtraSet(text::ExtraSet::TopBottom);
    session.SetRanks(text::CharacterRanks("字\n好\n"));
    const std::vector<DictionaryEntry> expected = {{"字", "宀子"}, {"好", "女子"}};
    EXPECT_EQ(session.Find({"", "子"}, false), expected)
        << "the most frequent first, not in pinyin's order";
    EXPECT_TRUE(session.Find({""}, false).empty()) << "no parts find nothing";
    EXPECT_EQ(session.Find({"女", "子"}, true), (std::vector<DictionaryEntry>{{"好", "女子"}}));

    // A level further through the set for every structure, chosen or not.
    text::ShippedSets sets;
    sets.generated = {{"提", "扌是"}};
    sets.structures = {{"是", "日疋"}};
    DictionarySession leftRight(std::move(sets));
    EXPECT_EQ(leftRight.Find({"疋"}, false), (std::vector<DictionaryEntry>{{"提", "扌是"}}));
    leftRight.UseExtraSet(text::ExtraSet::Structures);
    EXPECT_EQ(leftRight.Find({"疋"}, false),
              (std::vector<DictionaryEntry>{{"是", "日疋"}, {"提", "扌是"}}));

    text::CoverageCounter counter = session.Coverage();
    session.UseExtraSet(
        text::ExtraSet::None);  // a counter counts with the dictionary it was made with
    counter.Add("字字李甲a");
    EXPECT_EQ(counter.chineseCharacters(), 4u);
    EXPECT_EQ(counter.splitCharacters(), 3u) << "字 split by the top-bottom set it was made with";
}

}  // namespace
}  // namespace zelk::session
