// Checks over the shipped dictionary data: the faults a regenerated or
// hand-edited file could bring in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "base/CodePage.h"
#include "base/Unicode.h"
#include "builtin/DefaultDictionary.h"
#include "text/DictionaryTsv.h"

namespace zelk::builtin {
namespace {

using base::AnsiToUtf16;
using text::ParseDictionaryTsv;

using base::DictionaryEntry;
using base::kCodePageGbk;
using base::Utf16ToAnsi;

std::string DataFile(const std::string& name) {
    std::ifstream file(std::string(ZELK_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The first field of each line that is not a comment.
std::vector<std::string> FirstFields(const std::string& text) {
    std::vector<std::string> fields;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        fields.push_back(line.substr(0, line.find('\t')));
    }
    return fields;
}

bool InGbk(const std::u16string& text) {
    return Utf16ToAnsi(text, kCodePageGbk).find('?') == std::string::npos;
}

// Every key one GBK character, every part a GBK character (no private-use or
// unencoded code point), no key among its own parts or mapped to nothing, no
// key twice.
void CheckSet(const std::vector<DictionaryEntry>& entries, const char* name) {
    std::set<std::string> keys;
    for (const DictionaryEntry& entry : entries) {
        const std::u16string key = AnsiToUtf16(entry.key);
        const std::u16string parts = AnsiToUtf16(entry.replacement.value_or(""));
        EXPECT_EQ(key.size(), 1u) << name << ": " << entry.key;
        EXPECT_TRUE(InGbk(key)) << name << ": " << entry.key;
        EXPECT_GE(parts.size(), 2u) << name << ": " << entry.key << " maps to too little";
        EXPECT_LE(parts.size(), 5u) << name << ": " << entry.key;
        EXPECT_EQ(parts.find(key), std::u16string::npos)
            << name << ": " << entry.key << " is among its own parts";
        for (char16_t part : parts) {
            EXPECT_TRUE(InGbk(std::u16string(1, part)) && !(part >= 0xE000 && part <= 0xF8FF))
                << name << ": " << entry.key << " has a part outside GBK";
        }
        EXPECT_TRUE(keys.insert(entry.key).second) << name << ": " << entry.key << " twice";
    }
}

std::map<std::string, std::string> AsMap(const std::vector<DictionaryEntry>& entries) {
    std::map<std::string, std::string> map;
    for (const DictionaryEntry& entry : entries) map[entry.key] = entry.replacement.value_or("");
    return map;
}

TEST(DictionaryDataTest, EverySetIsWellFormed) {
    CheckSet(ParseDictionaryTsv(SetTsv("generated"), "g"), "cjk-decomp-lr.tsv");
    CheckSet(ParseDictionaryTsv(SetTsv("supplement"), "s"), "supplement.tsv");
    const std::vector<DictionaryEntry> topBottom = SetEntries("top-bottom");
    CheckSet(topBottom, "top-bottom.tsv");
    EXPECT_GT(topBottom.size(), 2000u);
    EXPECT_LT(topBottom.size(), 8000u);
    const std::vector<DictionaryEntry> structures = SetEntries("structures");
    CheckSet(structures, "structures.tsv");
    EXPECT_GT(structures.size(), topBottom.size() + 500);
}

// Rare shapes made of two or three plain characters, which every set spells
// out (合 人一口, not 亼口).
TEST(DictionaryDataTest, NoSetWritesAFusedPart) {
    const std::u16string fused = u"肰亼亽朩玨兟吅叒畾垚炏劦惢臤斦咅";
    for (const auto& [name, entries] : std::map<std::string, std::vector<DictionaryEntry>>{
             {"default", DefaultDictionaryEntries()},
             {"top-bottom", SetEntries("top-bottom")},
             {"structures", SetEntries("structures")}}) {
        for (const DictionaryEntry& entry : entries) {
            const std::u16string parts = AnsiToUtf16(entry.replacement.value_or(""));
            EXPECT_EQ(parts.find_first_of(fused), std::u16string::npos)
                << name << ": " << entry.key << " " << *entry.replacement;
        }
    }
    const auto topBottom = AsMap(SetEntries("top-bottom"));
    EXPECT_EQ(topBottom.at("合"), "人一口");
    EXPECT_EQ(topBottom.at("然"), "月犬灬");
    EXPECT_EQ(topBottom.at("琴"), "王王今");
    EXPECT_EQ(topBottom.at("食"), "人良");
    // Traditional characters take traditional parts.
    const auto dictionary = AsMap(DefaultDictionaryEntries());
    EXPECT_EQ(dictionary.at("納"), "糹內");
    EXPECT_EQ(dictionary.at("錚"), "釒爭");
    EXPECT_EQ(topBottom.at("廣"), "广黃");
    EXPECT_EQ(topBottom.at("閭"), "門呂");
    EXPECT_EQ(dictionary.at("俱"), "亻具") << "a left-right character a reader reads";
    EXPECT_EQ(dictionary.at("馋"), "饣免丶") << "as 搀 is written";
    EXPECT_EQ(dictionary.at("麟"), "鹿米舛");
    EXPECT_EQ(dictionary.at("卿"), "卯白匕");
    EXPECT_EQ(dictionary.at("類"), "米犬頁") << "its simplified form is no left-right character";
}

// The set for every structure: the top-bottom set's keys and more, its own
// entries at most four GBK characters and never strokes alone, the shapes named
// whole left whole, and the most frequent characters the other sets miss.
TEST(DictionaryDataTest, TheSetForEveryStructureHoldsTheTopBottomSetAndMore) {
    const auto structures = AsMap(SetEntries("structures"));
    const auto topBottom = AsMap(SetEntries("top-bottom"));
    const std::vector<std::string> own = FirstFields(DataFile("structures-supplement.tsv"));
    const std::set<std::string> rewritten(own.begin(), own.end());
    for (const auto& [character, split] : topBottom) {
        ASSERT_TRUE(structures.contains(character)) << character;
        if (!rewritten.contains(character)) {
            EXPECT_EQ(structures.at(character), split);
        }
    }
    // Never strokes alone; a stroke beside a character only where the
    // reader wrote it so.
    const std::u16string strokes = u"丨丿乀乁乙乚亅丶";
    for (const auto& [character, split] : structures) {
        if (topBottom.contains(character)) continue;
        const std::u16string parts = AnsiToUtf16(split);
        EXPECT_LE(parts.size(), 4u) << character;
        EXPECT_NE(parts.find_first_not_of(strokes + u"一"), std::u16string::npos)
            << character << " " << split;
        if (!rewritten.contains(character)) {
            EXPECT_EQ(parts.find_first_of(strokes), std::u16string::npos)
                << character << " " << split;
        }
    }
    for (const char* list : {"structures-whole.tsv", "top-bottom-whole.tsv"}) {
        for (const std::string& character : FirstFields(DataFile(list))) {
            EXPECT_FALSE(structures.contains(character)) << character << " named whole in " << list;
        }
    }
    const std::map<std::string, std::string> pinned = {
        {"是", "日疋"}, {"我", "手戈"}, {"出", "山山"},   {"里", "田土"},  {"前", "丷一月刂"},
        {"当", "小彐"}, {"看", "手目"}, {"定", "宀疋"},   {"果", "日木"},  {"回", "囗口"},
        {"常", "尚巾"}, {"反", "厂又"}, {"受", "爪冖又"}, {"国", "囗玉"},  {"李", "木子"},
        {"系", "丿糸"}, {"方", "丶万"}, {"每", "丿一母"}, {"器", "哭口口"}};
    for (const auto& [character, split] : pinned) {
        EXPECT_EQ(structures.contains(character) ? structures.at(character) : "<none>", split)
            << character;
    }
    std::size_t named = 0;
    for (const std::string character :
         {"是", "我", "出", "里", "学", "当", "看", "定", "高", "由", "果",
          "回", "内", "度", "常", "原", "走", "平", "总", "反", "受"})
        named += structures.contains(character);
    EXPECT_GE(named, 16u);
}

// Each line of the reader's pass: character, verdict, reason.
std::map<std::string, std::string> ReaderPass() {
    std::map<std::string, std::string> verdicts;
    std::istringstream lines(DataFile("reader-pass.tsv"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t'), second = line.find('\t', tab + 1);
        EXPECT_NE(second, std::string::npos) << "reader-pass.tsv: " << line << " gives no reason";
        if (second == std::string::npos) continue;
        verdicts[line.substr(0, tab)] = line.substr(tab + 1, second - tab - 1);
    }
    return verdicts;
}

// The sets as the programs ship them, and the other ways of writing splits.
std::map<std::string, std::vector<DictionaryEntry>> EveryShippedSet() {
    return {{"default", DefaultDictionaryEntries()},
            {"top-bottom", SetEntries("top-bottom")},
            {"structures", SetEntries("structures")},
            {"alternatives", ParseDictionaryTsv(DataFile("alternatives.tsv"), "a")}};
}

// A character the reader leaves whole has no entry in any set nor another
// way; one the reader writes is written so wherever a set splits it.
TEST(DictionaryDataTest, TheReaderPassHoldsInEverySet) {
    const auto verdicts = ReaderPass();
    ASSERT_GT(verdicts.size(), 5u);
    for (const auto& [name, entries] : EveryShippedSet()) {
        for (const DictionaryEntry& entry : entries) {
            const auto found = verdicts.find(entry.key);
            if (found == verdicts.end() || found->second == "keep") continue;
            EXPECT_NE(found->second, "whole") << name << ": " << entry.key << " is left whole";
            if (name != "alternatives" && found->second != "whole") {
                EXPECT_EQ(*entry.replacement, found->second) << name << ": " << entry.key;
            }
        }
    }
}

// The rank of each character in running text (1 the most frequent).
std::map<char16_t, std::size_t> Ranks() {
    std::map<char16_t, std::size_t> ranks;
    for (const std::string& character : FirstFields(DataFile("character-bigrams.txt"))) {
        const std::u16string text = AnsiToUtf16(character);
        if (text.size() == 1) ranks.emplace(text[0], ranks.size() + 1);
    }
    return ranks;
}

// Simplified characters: GB2312's rows (a traditional form is no rare shape
// to its reader whatever its rank, since it ranks as its simplified form).
bool InGb2312(char16_t character) {
    const std::string bytes = Utf16ToAnsi(std::u16string(1, character), kCodePageGbk);
    return bytes.size() == 2 && static_cast<unsigned char>(bytes[0]) >= 0xB0 &&
           static_cast<unsigned char>(bytes[0]) <= 0xF7 &&
           static_cast<unsigned char>(bytes[1]) >= 0xA1;
}

// Splits read as the character shows them, in every set and every other
// way: no strokes alone; none of the shapes that add a stroke or a
// historical form where the character shows another; no rare shape that the
// sets write as characters everyone knows, where that fits in four parts.
TEST(DictionaryDataTest, SplitsAndWaysReadAsTheCharacterShows) {
    const std::u16string strokes = u"丨丿乀乁乙乚亅丶一";
    for (const auto& [name, entries] : EveryShippedSet()) {
        for (const DictionaryEntry& entry : entries) {
            const std::u16string parts = AnsiToUtf16(entry.replacement.value_or(""));
            EXPECT_NE(parts.find_first_not_of(strokes), std::u16string::npos)
                << name << ": " << entry.key << " " << *entry.replacement << " is strokes alone";
        }
    }
    // 刀 for ⺈ and 小 for ⺍ add a stroke; 艸 肉 are the historical forms of
    // the 艹 and 月 these characters show.
    const std::map<std::string, std::u16string> notWithin = {
        {"危", u"刀"}, {"负", u"刀"}, {"争", u"刀"}, {"色", u"刀"}, {"鱼", u"刀"},
        {"换", u"刀"}, {"学", u"小"}, {"觉", u"小"}, {"应", u"小"}, {"前", u"肉"},
        {"萤", u"艸"}, {"营", u"艸"}, {"莺", u"艸"}, {"荣", u"艸"}, {"劳", u"艸"}};
    for (const auto& [name, entries] : EveryShippedSet()) {
        for (const DictionaryEntry& entry : entries) {
            const auto found = notWithin.find(entry.key);
            if (found == notWithin.end()) continue;
            EXPECT_EQ(AnsiToUtf16(*entry.replacement).find_first_of(found->second),
                      std::u16string::npos)
                << name << ": " << entry.key << " " << *entry.replacement;
        }
    }
    const std::u16string radicals =
        u"一丨丶丿乙亅二亠人儿入八冂冖冫几凵刀力勹匕匚匸十卜卩厂厶又口囗土士夂夊夕大女子宀寸小尢尸"
        u"屮山"
        u"巛工己巾干幺广廴廾弋弓彐彡彳心戈戶手支攴文斗斤方无日曰月木欠止歹殳毋比毛氏气水火爪父爻爿"
        u"片"
        u"牙牛犬玄玉瓜瓦甘生用田疋疒癶白皮皿目矛矢石示禸禾穴立竹米糸缶网羊羽老而耒耳聿肉臣自至臼舌"
        u"舛"
        u"舟艮色艸虍虫血行衣襾見角言谷豆豕豸貝赤走足身車辛辰辵邑酉釆里金長門阜隶隹雨靑非面革韋韭音"
        u"頁"
        u"風飛食首香馬骨高髟鬥鬯鬲鬼魚鳥鹵鹿麥麻黃黍黑黹黽鼎鼓鼠鼻齊齒龍龜龠";
    const auto ranks = Ranks();
    const auto rank = [&](char16_t c) { return ranks.contains(c) ? ranks.at(c) : SIZE_MAX; };
    const auto verdicts = ReaderPass();
    std::map<char16_t, std::u16string> splits;
    const auto sets = EveryShippedSet();
    for (const char* name : {"default", "structures"}) {
        for (const DictionaryEntry& entry : sets.at(name))
            splits[AnsiToUtf16(entry.key)[0]] = AnsiToUtf16(*entry.replacement);
    }
    const auto kept = [&](char16_t c) {
        const auto found = verdicts.find(base::Utf16ToUtf8(std::u16string(1, c)));
        return found != verdicts.end() && found->second == "keep";
    };
    const auto known = [&](char16_t c) {
        return rank(c) <= 3500 || radicals.find(c) != std::u16string::npos;
    };
    for (const auto& [character, parts] : splits) {
        for (char16_t part : parts) {
            const auto own = splits.find(part);
            if (rank(part) <= 5000 || known(part) || !InGb2312(part) || own == splits.end() ||
                kept(part) || parts.size() - 1 + own->second.size() > 4)
                continue;
            EXPECT_FALSE(std::all_of(own->second.begin(), own->second.end(), known))
                << base::Utf16ToUtf8(std::u16string(1, character)) << " "
                << base::Utf16ToUtf8(parts) << ": a rare shape written plainly as "
                << base::Utf16ToUtf8(own->second);
        }
    }
    const auto structures = AsMap(SetEntries("structures"));
    for (const auto& [character, split] : std::map<std::string, std::string>{{"主", "丶王"},
                                                                             {"第", "竹弟"},
                                                                             {"获", "艹犭犬"},
                                                                             {"整", "束攵正"},
                                                                             {"密", "宀必山"},
                                                                             {"圖", "囗口亠回"},
                                                                             {"营", "艹冖吕"},
                                                                             {"應", "广亻隹心"}}) {
        EXPECT_EQ(structures.contains(character) ? structures.at(character) : "<none>", split)
            << character;
    }
    for (const char* whole : {"大", "立", "士", "学", "危"})
        EXPECT_FALSE(structures.contains(whole)) << whole;
}

TEST(DictionaryDataTest, CommonLeftRightCharactersAreSplitOrNamedWhole) {
    const auto dictionary = AsMap(DefaultDictionaryEntries());
    const std::vector<std::string> common = FirstFields(DataFile("common-lr.tsv"));
    const std::vector<std::string> wholeList = FirstFields(DataFile("whole.tsv"));
    const std::set<std::string> whole(wholeList.begin(), wholeList.end());
    ASSERT_GT(common.size(), 1800u);
    std::size_t leftWhole = 0;
    for (const std::string& character : common) {
        const bool split = dictionary.contains(character);
        EXPECT_NE(split, whole.contains(character))
            << character << (split ? " is split and named whole" : " is neither split nor whole");
        leftWhole += whole.contains(character);
    }
    for (const std::string& character : whole) {
        EXPECT_FALSE(dictionary.contains(character)) << character << " named whole but split";
    }
    EXPECT_LE(leftWhole * 100, common.size() * 5) << leftWhole << " of " << common.size();
}

// The common traditional left-right characters whose simplified forms split
// are split too, with traditional parts, as a reader reads them.
TEST(DictionaryDataTest, TraditionalCharactersAreSplitAsTheirSimplifiedForms) {
    const auto dictionary = AsMap(DefaultDictionaryEntries());
    const std::vector<std::string> traditional = FirstFields(DataFile("traditional-lr.tsv"));
    const std::vector<std::string> wholeList = FirstFields(DataFile("whole.tsv"));
    const std::set<std::string> whole(wholeList.begin(), wholeList.end());
    ASSERT_GT(traditional.size(), 1000u);
    for (const std::string& character : traditional) {
        EXPECT_TRUE(dictionary.contains(character) || whole.contains(character))
            << character << " is neither split nor named whole";
    }
    for (const auto& [character, split] : std::map<std::string, std::string>{
             {"對", "丵寸"},
             {"從", "彳从止"},
             {"將", "爿夕寸"},
             {"別", "口力刂"},
             {"沒", "氵勹又"},
             {"強", "弓厶虫"},
             {"識", "訁音戈"},
             {"報", "幸卩又"},
             {"斷", "乚丝丝斤"},
             {"絕", "糹刀巴"},
             {"聯", "耳幺幺丱"},
             {"難", "廿口夫隹"},
             {"繼", "糹乚丝丝"},
             // traditional parts where the simplified form has its own
             {"說", "訁兌"},
             {"語", "訁吾"},
             {"鐵", "釒土呈戈"},
             {"飾", "飠丿一巾"},
             // apart from the simplified pieces, so that each reads back as itself
             {"溫", "氵囚皿"},
             {"搖", "扌月缶"},
             {"剎", "乂术刂"}}) {
        EXPECT_EQ(dictionary.contains(character) ? dictionary.at(character) : "<none>", split)
            << character;
    }
}

TEST(DictionaryDataTest, CorrectedSplitsStayCorrected) {
    const auto dictionary = AsMap(DefaultDictionaryEntries());
    const std::map<std::string, std::string> expected = {
        // the wrong level
        {"捯", "扌到"},
        {"椡", "木到"},
        {"铏", "钅刑"},
        {"楋", "木剌"},
        // traditional-only and wrong parts
        {"所", "户斤"},
        {"刾", "夹刂"},
        {"粼", "米舛巛"},
        {"敘", "余攵"},
        // parts with no GBK form, drawn with those that have one
        {"经", "纟又工"},
        {"轻", "车又工"},
        {"报", "扌卩又"},
        {"服", "月卩又"},
        {"将", "丬夕寸"},
        {"德", "彳十罒一心"},
        {"杨", "木易"},
        // 𠬤 is 又 over 干, not 丰
        {"释", "釆又干"},
        {"译", "讠又干"},
        {"择", "扌又干"},
        // left parts in their left-side form
        {"物", "牜勿"},
        {"錢", "釒戈戈"},
        {"説", "訁兑"},
        {"記", "訁己"}};
    for (const auto& [character, split] : expected) {
        EXPECT_EQ(dictionary.contains(character) ? dictionary.at(character) : "<none>", split)
            << character;
    }
    // 荆 is 艹 over 刑: top-bottom, not left-right.
    EXPECT_FALSE(dictionary.contains("荆"));
    const auto topBottom = AsMap(SetEntries("top-bottom"));
    EXPECT_EQ(topBottom.at("荆"), "艹刑");
    for (const auto& [character, split] : std::map<std::string, std::string>{{"李", "木子"},
                                                                             {"章", "立早"},
                                                                             {"吴", "口天"},
                                                                             {"思", "田心"},
                                                                             {"昌", "日日"},
                                                                             {"岩", "山石"},
                                                                             {"国", "囗玉"},
                                                                             {"这", "辶文"},
                                                                             {"或", "戈口一"},
                                                                             {"网", "冂乂乂"},
                                                                             {"向", "丿冂口"},
                                                                             {"弄", "王廾"},
                                                                             {"王", "一土"},
                                                                             {"文", "亠乂"}}) {
        EXPECT_EQ(topBottom.contains(character) ? topBottom.at(character) : "<none>", split)
            << character;
    }
}

TEST(DictionaryDataTest, SingleShapesOfTheTopBottomSetStayWhole) {
    const auto topBottom = AsMap(SetEntries("top-bottom"));
    const std::vector<std::string> whole = FirstFields(DataFile("top-bottom-whole.tsv"));
    ASSERT_GT(whole.size(), 10u);
    for (const std::string& character : whole) {
        EXPECT_FALSE(topBottom.contains(character)) << character << " named whole but split";
    }
    for (const char* shape : {"不", "工", "面", "三", "且", "己"}) {
        EXPECT_FALSE(topBottom.contains(shape)) << shape;
    }
}

}  // namespace
}  // namespace zelk::builtin
