// The other ways of writing splits that the model carries: read back as the
// dictionary's own splits for the characters it splits, kept through the
// model file, and the ones a varied split may write.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "TestFolder.h"
#include "base/Unicode.h"
#include "builtin/DefaultDictionary.h"
#include "join/JoinStream.h"
#include "join/Joiner.h"
#include "join/ModelFile.h"
#include "join/ModelLoading.h"
#include "join/VariedWritings.h"

namespace zelk::join {
namespace {

using base::DictionaryEntry;

const std::string kPairs = "请\t100\n請\t50\n谢\t100\n卡\t10\n上\t300\n下\t300\n言\t30\n青\t30\n";
const std::vector<DictionaryEntry> kAlternatives = {
    {"请", "言青"}, {"谢", "言身寸"}, {"谢", "讠身寸"}, {"請", "言青"}, {"卡", "上下"}};

CharacterModel Model() {
    CharacterModelArrays arrays = CharacterModel::ParseArrays(kPairs, "");
    CharacterModel::AddAlternatives(arrays, kAlternatives);
    auto owned = std::make_shared<CharacterModelArrays>(std::move(arrays));
    return CharacterModel(*owned, owned);
}

TEST(AlternativesTest, ReadBackForTheCharactersTheDictionarySplitsOnly) {
    const Joiner joiner({{"请", "讠青"}, {"谢", "讠射"}}, Model());
    EXPECT_EQ(joiner.Join(u"言青讠青"), u"请请");
    EXPECT_EQ(joiner.Join(u"言身寸讠身寸讠射"), u"谢谢谢");
    // 卡 has no entry: 上下 stays two characters, whatever its alternative.
    EXPECT_EQ(joiner.Join(u"上下"), u"上下");
    // Read back one by one and in a sentence, with a separator too.
    EXPECT_EQ(joiner.Join(u"言青 讠身寸", u" "), u"请谢");
}

TEST(AlternativesTest, KeptInTheModelFileInTheirOrder) {
    const CharacterModel model = Model();
    EXPECT_EQ(model.AlternativesOf(U'谢'), (std::vector<std::u16string>{u"言身寸", u"讠身寸"}));
    EXPECT_TRUE(model.AlternativesOf(U'好').empty());
    test::ScopedWorkDir dir;
    CharacterModelArrays arrays = CharacterModel::ParseArrays(kPairs, "");
    CharacterModel::AddAlternatives(arrays, kAlternatives);
    const SourceChecksum source = ParseChecksum(std::string(64, 'b'));
    std::ofstream("model.bin", std::ios::binary) << WriteModelFile(arrays, source);
    const CharacterModel read = LoadModelFile("model.bin", &source);
    ASSERT_EQ(read.AlternativeCount(), kAlternatives.size());
    EXPECT_EQ(read.AlternativesOf(U'谢'), model.AlternativesOf(U'谢'));
    EXPECT_EQ(read.AlternativesOf(U'卡'), (std::vector<std::u16string>{u"上下"}));
}

TEST(AlternativesTest, AVariedSplitWritesOnlyWhatNoOtherCharacterIsWrittenAs) {
    text::ShippedSets sets;
    sets.Put("generated", {{"请", "讠青"}, {"請", "訁青"}, {"谢", "讠射"}, {"射", "身寸"}});
    const VariedWritings writings = UnambiguousAlternatives(Model().Alternatives(), sets);
    EXPECT_EQ(UnambiguousAlternatives(kAlternatives, sets), writings)
        << "the file the model is compiled from gives the same, without the model";
    // 言青 is 请 and 請 alike.
    EXPECT_FALSE(writings.contains(U'请'));
    EXPECT_FALSE(writings.contains(U'請'));
    EXPECT_EQ(writings.at(U'谢'), (std::vector<std::u16string>{u"言身寸", u"讠身寸"}));
}

// The build's alternatives of the common characters (the 3,000 the model
// has seen most) that the default dictionary splits: each read back alone
// as its character, by the default dictionary and the model of this build,
// in a text that shows another way of writing (讠身寸 for 谢). (A rare
// character written with characters of running text, 偌 as 人若, may read
// as those characters: the model weighs them.)
TEST(AlternativesTest, TheShippedAlternativesOfCommonCharactersReadBackAlone) {
    const CharacterModel model = LoadModelFile(ZELK_JOIN_MODEL_FILE, nullptr);
    ASSERT_GT(model.AlternativeCount(), 10000u);
    const std::vector<DictionaryEntry> dictionary = builtin::DefaultDictionaryEntries();
    std::vector<std::pair<double, char32_t>> byCount;
    for (const DictionaryEntry& entry : dictionary) {
        const char32_t character = base::CodePointOf(base::Utf8ToUtf16(entry.key));
        byCount.emplace_back(model.Count(model.IdOf(character)), character);
    }
    std::sort(byCount.rbegin(), byCount.rend());
    std::set<char32_t> common;
    for (std::size_t i = 0; i < byCount.size() && common.size() < 3000; ++i)
        common.insert(byCount[i].second);
    // A piece written for two characters (糸工 for 红 and 紅) is read as the
    // likelier in its context; alone, one of them.
    std::map<std::u16string, std::set<char32_t>> writers;
    for (const DictionaryEntry& entry : dictionary) {
        writers[base::Utf8ToUtf16(entry.replacement.value_or(""))].insert(
            base::CodePointOf(base::Utf8ToUtf16(entry.key)));
    }
    for (std::size_t i = 0; i < model.AlternativeCount(); ++i)
        writers[model.AlternativeParts(i)].insert(model.AlternativeKey(i));
    const Joiner joiner(dictionary, model);
    std::size_t checked = 0, back = 0;
    std::string missed;
    for (std::size_t i = 0; i < model.AlternativeCount(); ++i) {
        const char32_t character = model.AlternativeKey(i);
        const std::u16string parts = model.AlternativeParts(i);
        if (!common.contains(character) || writers[parts].size() > 1) continue;
        ++checked;
        const std::u16string read = joiner.Join(u"讠身寸，" + parts);
        if (read == u"谢，" + base::CodePointToUtf16(character)) {
            ++back;
        } else if (missed.size() < 600) {
            missed += base::Utf16ToUtf8(parts + u"→" + read + u" ");
        }
    }
    ASSERT_GT(checked, 2000u);
    EXPECT_GT(back * 100, checked * 97) << back << " of " << checked << ": " << missed;
}

// Another way of writing made of characters of running text (人也, 才是,
// 人以) is read as its character only where the text showed, shortly
// before, a piece that only another way gives (讠身寸 for 谢): text split by
// the sets' own splits shows such pieces seldom. The lines are from
// Debian's fortunes-zh, which read them as 他, 提 and 似 before.
TEST(AlternativesTest, RunningTextSideBySideIsAnotherWayOnlyWhereTheTextShowsOne) {
    const Joiner joiner(builtin::DefaultDictionaryEntries(),
                        LoadModelFile(ZELK_JOIN_MODEL_FILE, nullptr));
    const auto join = [&](std::u16string_view text) {
        return base::Utf16ToUtf8(joiner.Join(text));
    };
    for (const std::u16string line :
         {u"程序员束手无策...只有跳脱代码，直起腰，仔细思考数据才是最好的行动。",
          u"此讥好名者，当严责君子，不当过求于小人也。",
          u"晏子使楚。楚人以晏子短，楚人为小门于大门之侧而延晏子。",
          u"子曰：“女奚不曰，其为人也，发愤忘食，乐以忘忧，不知老之将至云尔。”"}) {
        EXPECT_EQ(join(line), base::Utf16ToUtf8(line));
    }
    EXPECT_EQ(join(u"人也是我的朋友"), "人也是我的朋友");
    EXPECT_EQ(join(u"讠身寸讠身寸！人也是我的朋友"), "谢谢！他是我的朋友");
    // A piece the own splits may show is no sign: 口 before 何's 亻可 is
    // 口亻可, as 哬 is written another way.
    EXPECT_EQ(join(u"口亻可人也是我的朋友"), "口何人也是我的朋友");
    // The sign reaches so far, and no further.
    const std::u16string far(1200, u'。');
    EXPECT_EQ(join(u"讠身寸" + far + u"人也是我的朋友"),
              "谢" + base::Utf16ToUtf8(far) + "人也是我的朋友");
    // However the text arrives.
    JoinStream stream(joiner, u"");
    std::u16string cut;
    for (char16_t unit : std::u16string(u"讠身寸讠身寸！人也是我的朋友"))
        cut += stream.Push(std::u16string(1, unit));
    cut += stream.Finish();
    EXPECT_EQ(base::Utf16ToUtf8(cut), "谢谢！他是我的朋友");
    // Where the context asks for the character, as before.
    EXPECT_EQ(join(u"我们的言吾言很美"), "我们的语言很美");
    EXPECT_EQ(join(u"水去律"), "法律");
}

}  // namespace
}  // namespace zelk::join
