// What the coverage counts: Chinese characters only, each asked about once
// however often it comes, and those left whole by frequency.
#include <gtest/gtest.h>

#include <set>

#include "text/Coverage.h"

namespace zelk::text {
namespace {

TEST(CoverageTest, CountsOnlyChineseCharactersAndAsksOncePerCharacter) {
    std::multiset<char32_t> asked;
    CoverageCounter counter([&](char32_t c) {
        asked.insert(c);
        return c == U'好' || c == U'请';
    });
    counter.Add("好好学习, abc 请！");
    counter.Add("学好\xFF");  // an invalid byte is no character
    EXPECT_EQ(counter.chineseCharacters(), 7u);
    EXPECT_EQ(counter.splitCharacters(), 4u);
    EXPECT_EQ(asked, (std::multiset<char32_t>{U'好', U'学', U'习', U'请'}));
}

TEST(CoverageTest, TheWholeCharactersComeMostFrequentFirstTiesInCodePointOrder) {
    CoverageCounter counter([](char32_t c) { return c == U'好'; });
    counter.Add("学习习好学乙");
    using Count = std::pair<char32_t, std::uint64_t>;
    EXPECT_EQ(counter.MostFrequentWhole(10),
              (std::vector<Count>{{U'习', 2}, {U'学', 2}, {U'乙', 1}}));
    EXPECT_EQ(counter.MostFrequentWhole(1), (std::vector<Count>{{U'习', 2}}));
}

TEST(CoverageTest, ACharacterBeyondTheBasicPlaneIsOne) {
    CoverageCounter counter([](char32_t) { return false; });
    counter.Add("𠮷");
    EXPECT_EQ(counter.chineseCharacters(), 1u);
    EXPECT_EQ(counter.MostFrequentWhole(1).front().first, U'𠮷');
}

}  // namespace
}  // namespace zelk::text
