#include "session/RimePackage.h"

#include <cstdio>
#include <set>

#include "base/Unicode.h"

namespace zelk::session {

namespace {

// The schemas people type Chinese with most, and Debian's double pinyin and
// stroke: luna_pinyin's patch is read by luna_pinyin_simp and
// luna_pinyin_tw too, which include it.
constexpr std::string_view kSchemas[] = {"luna_pinyin",
                                         "double_pinyin",
                                         "double_pinyin_abc",
                                         "double_pinyin_flypy",
                                         "double_pinyin_mspy",
                                         "double_pinyin_pyjj",
                                         "stroke"};

// The filter after every other (a traditional schema's simplifier first);
// its switches in the schema's menu, off at the start, the first also on
// Control+Shift+6 (the prelude binds 1 to 5); and the lookup by the parts'
// pinyin after ~, which no common schema takes.
constexpr std::string_view kPatch =
    "patch:\n"
    "  engine/filters/+:\n"
    "    - lua_filter@*zelk_split\n"
    "  switches/+:\n"
    "    - name: zelk_split\n"
    "      states: [ 不拆, 拆 ]\n"
    "    - name: zelk_split_first\n"
    "      states: [ 拆分在后, 拆分在前 ]\n"
    "    - name: zelk_split_vary\n"
    "      states: [ 一种拆法, 换着拆 ]\n"
    "  key_binder/bindings/+:\n"
    "    - { when: always, accept: Control+Shift+6, toggle: zelk_split }\n"
    "    - { when: always, accept: Control+Shift+asciicircum, toggle: zelk_split }\n"
    "  schema/dependencies/+:\n"
    "    - zelk_parts\n"
    "  engine/translators/+:\n"
    "    - reverse_lookup_translator@zelk_parts\n"
    "  zelk_parts:\n"
    "    tag: zelk_parts\n"
    "    dictionary: zelk_parts\n"
    "    prefix: \"~\"\n"
    "    suffix: \"'\"\n"
    "    tips: 〔拆字〕\n"
    "  recognizer/patterns/zelk_parts: \"~[a-z]*'?$\"\n";

// The schema that has Rime compile the dictionary of the parts' pinyin
// (the other schemas name it as a dependency), and can be chosen alone.
constexpr std::string_view kPartsSchema =
    "# 澄墨拆字：按部件的拼音找字（女子 nv zi → 好）。由 zelk-dict rime 写出。\n"
    "schema:\n"
    "  schema_id: zelk_parts\n"
    "  name: 澄墨拆字·部件\n"
    "  version: \"1\"\n"
    "  description: 按部件的拼音找字，如 nv zi 找到“好”。\n"
    "engine:\n"
    "  processors: [ ascii_composer, recognizer, key_binder, speller, punctuator, selector,\n"
    "                navigator, express_editor ]\n"
    "  segmentors: [ ascii_segmentor, matcher, abc_segmentor, punct_segmentor,\n"
    "                fallback_segmentor ]\n"
    "  translators: [ punct_translator, table_translator ]\n"
    "speller:\n"
    "  alphabet: zyxwvutsrqponmlkjihgfedcba\n"
    "  delimiter: \" '\"\n"
    "translator:\n"
    "  dictionary: zelk_parts\n"
    "  enable_user_dict: false\n";

constexpr std::string_view kReadme =
    "澄墨拆字 Rime 输入法扩展\n"
    "========================\n"
    "\n"
    "打字时，每个含有可拆汉字的候选词后面会多出它的拆分（注释为“拆”），\n"
    "与 zelk-split 拆出的完全相同；还可以按部件的拼音找字。\n"
    "\n"
    "安装：把本文件夹里的所有文件复制到 Rime 的用户文件夹，然后重新部署 Rime。\n"
    "  fcitx5-rime：~/.local/share/fcitx5/rime\n"
    "  ibus-rime：  ~/.config/ibus/rime\n"
    "  小狼毫（Weasel，Windows）：%APPDATA%\\Rime\n"
    "  鼠须管（Squirrel，macOS）：~/Library/Rime\n"
    "  同文（Trime，Android）：/sdcard/rime\n"
    "  仓输入法（Hamster，iOS）：应用内的 Rime 文件夹\n"
    "（小狼毫、鼠须管、同文和仓输入法的步骤按它们自己的文档写成，未在这里测试。）\n"
    "\n"
    "使用：\n"
    "  在方案选单（F4 或 Ctrl+`）里把“不拆”切换为“拆”，或按 Ctrl+Shift+6。\n"
    "  “拆分在前”让拆分排在原候选词前面，适合什么都拆的人。\n"
    "  “换着拆”让每个字从它的几种拆法中选一种，每次上屏后换一次；\n"
    "  这样拆出的文字 zelk-split --join 照样能还原。\n"
    "  按部件的拼音找字：先输入 ~，再输入各部件的拼音，如 ~nvzi 找到“好”，\n"
    "  ~yanqing 找到“请”，~shuiguyue 找到“湖”；偏旁按它独立成字时的读音输入\n"
    "  （氵 shui，讠 yan，扌 shou 或 ti，亻 ren，钅 jin，艹 cao，辶 chuo 或 zou，\n"
    "  宀 mian 或 bao），ü 输入为 v。\n"
    "\n"
    "支持的方案：朙月拼音（luna_pinyin，含简化字和臺灣正體）、双拼各方案\n"
    "（double_pinyin*）和五笔画（stroke）。\n"
    "已有的 *.custom.yaml 不会被覆盖：请把下面几行加进它的 patch:\n"
    "\n";
constexpr std::string_view kReadmeEnd =
    "\n"
    "其他方案也可以这样加入（把这几行写进“方案名.custom.yaml”的 patch:）。\n"
    "词典改动后，请用 zelk-dict rime 重新生成本文件夹并重新部署。\n";

// Every character the dictionary has a row for, with ASCII letters in both
// cases, since a lookup finds a letter's row in either.
std::set<std::u16string> KeyCharacters(const std::vector<base::DictionaryEntry>& entries) {
    std::set<std::u16string> characters;
    for (const base::DictionaryEntry& entry : entries) {
        if (entry.keyKind == base::CellKind::Blob) continue;
        const std::u16string key = base::Utf8ToUtf16(entry.key);
        if (!base::IsOneCharacter(key)) continue;
        characters.insert(key);
        const char16_t c = key[0];
        if (c >= u'a' && c <= u'z') characters.insert(std::u16string(1, c - u'a' + u'A'));
        if (c >= u'A' && c <= u'Z') characters.insert(std::u16string(1, c - u'A' + u'a'));
    }
    return characters;
}

// A character's split and its other ways, as the package writes them.
struct Ways {
    std::u16string character;
    std::u16string split;
    const std::vector<std::u16string>* others;  // null: the split alone
};

// Every character the session splits, with its split, and the other ways a
// varied split chooses among (none without a variation).
std::vector<Ways> SplitWays(DictionarySession& session, const text::SplitVariation* variation) {
    std::unique_ptr<SplitRun> run = session.StartSplit({});
    std::vector<Ways> ways;
    for (const std::u16string& character : KeyCharacters(*session.Entries())) {
        std::u16string written(run->Push(character));
        written += run->Finish();
        run->NextText();
        if (written == character) continue;
        ways.push_back(
            {character, written, variation ? variation->OtherWays(character, written) : nullptr});
    }
    return ways;
}

// The data module: each character and its split, or the list of its split
// and its other ways.
std::string SplitData(const std::vector<Ways>& ways) {
    std::string data =
        "-- Written by zelk-dict rime: each character the dictionary splits, and its split\n"
        "-- or its split and the other ways a varied split chooses among.\n"
        "return {\n";
    for (const Ways& one : ways) {
        data += '[' + LuaString(base::Utf16ToUtf8(one.character)) + "]=";
        if (!one.others) {
            data += LuaString(base::Utf16ToUtf8(one.split));
        } else {
            data += '{' + LuaString(base::Utf16ToUtf8(one.split));
            for (const std::u16string& other : *one.others)
                data += ',' + LuaString(base::Utf16ToUtf8(other));
            data += '}';
        }
        data += ",\n";
    }
    return data + "}\n";
}

// The dictionary of the reverse lookup: each character under the pinyin of
// the parts of its split and of its other ways, weighted by how common the
// character is.
std::string PartsDictionary(const std::vector<Ways>& ways, const text::PartReadings& readings,
                            const text::CharacterRanks& ranks) {
    constexpr std::size_t kSpellingsAWay = 8;  // parts read several ways multiply
    std::string dictionary =
        "# 澄墨拆字：每个可拆的字和它各部件的拼音。由 zelk-dict rime 写出。\n"
        "---\n"
        "name: zelk_parts\n"
        "version: \"1\"\n"
        "sort: by_weight\n"
        "...\n\n";
    for (const Ways& one : ways) {
        const std::optional<std::uint32_t> rank = ranks.RankOf(base::CodePointOf(one.character));
        const std::string weight = std::to_string(rank ? ranks.size() + 1 - *rank : 0);
        std::set<std::string> spellings;
        const auto add = [&](std::u16string_view written) {
            for (std::string& spelling : readings.Spellings(written, kSpellingsAWay))
                spellings.insert(std::move(spelling));
        };
        add(one.split);
        if (one.others)
            for (const std::u16string& other : *one.others) add(other);
        const std::string character = base::Utf16ToUtf8(one.character);
        for (const std::string& spelling : spellings)
            dictionary += character + '\t' + spelling + '\t' + weight + '\n';
    }
    return dictionary;
}

}  // namespace

std::string LuaString(std::string_view bytes) {
    std::string literal = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03u", byte);  // three digits: none taken after
            literal += escape;
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

std::vector<RimeFile> RimePackage(DictionarySession& session, std::string_view filter,
                                  const text::SplitVariation* variation) {
    const std::vector<Ways> ways = SplitWays(session, variation);
    std::vector<RimeFile> files{
        {"lua/zelk_split.lua", std::string(filter)},
        {"lua/zelk_split_data.lua", SplitData(ways)},
        {"zelk_parts.schema.yaml", std::string(kPartsSchema)},
        {"zelk_parts.dict.yaml", PartsDictionary(ways, session.Readings(), session.Ranks())},
        {"zelk_split_README.txt",
         std::string(kReadme) + std::string(RimePatchLines()) + std::string(kReadmeEnd)}};
    for (const std::string_view schema : kSchemas)
        files.push_back({std::string(schema) + ".custom.yaml", std::string(kPatch), true});
    return files;
}

std::string_view RimePatchLines() {
    return kPatch.substr(kPatch.find('\n') + 1);
}

}  // namespace zelk::session
