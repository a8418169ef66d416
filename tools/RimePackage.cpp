#include "tools/RimePackage.h"

#include <cstdio>
#include <set>

#include "base/Unicode.h"
#include "platform/Paths.h"
#include "platform/SystemFault.h"
#include "tools/OutputFiles.h"

namespace zelk::tool {

namespace {

// The schemas people type Chinese with most: luna_pinyin's patch is read by
// luna_pinyin_simp and luna_pinyin_tw too, which include it.
constexpr std::string_view kSchemas[] = {"luna_pinyin"};

// The filter after every other (a traditional schema's simplifier first),
// and its switches in the schema's menu, off at the start.
constexpr std::string_view kPatch =
    "patch:\n"
    "  engine/filters/+:\n"
    "    - lua_filter@*zelk_split\n"
    "  switches/+:\n"
    "    - name: zelk_split\n"
    "      states: [ 不拆, 拆 ]\n"
    "    - name: zelk_split_first\n"
    "      states: [ 拆分在后, 拆分在前 ]\n";

constexpr std::string_view kReadme =
    "澄墨拆字 Rime 输入法扩展\n"
    "========================\n"
    "\n"
    "打字时，每个含有可拆汉字的候选词后面会多出它的拆分（注释为“拆”），\n"
    "与 zelk-split 拆出的完全相同。\n"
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
    "使用：在方案选单（F4 或 Ctrl+`）里把“不拆”切换为“拆”。\n"
    "“拆分在前”让拆分排在原候选词前面。\n"
    "\n"
    "已有的 *.custom.yaml 不会被覆盖：请把下面几行加进它的 patch:\n"
    "\n";
constexpr std::string_view kReadmeEnd =
    "\n"
    "其他方案也可以这样加入。词典改动后，请用 zelk-dict rime 重新生成本文件夹并重新部署。\n";

// What a patch adds, for a patch the user has made already: its lines
// below "patch:".
std::string_view PatchLines() {
    return kPatch.substr(kPatch.find('\n') + 1);
}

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

// The data module: each character and its split, as the session splits it.
std::string SplitData(session::DictionarySession& session) {
    std::u16string written;
    std::unique_ptr<session::SplitRun> run =
        session.StartSplit({}, [&](std::u16string_view piece) { written += piece; });
    std::string data =
        "-- Written by zelk-dict rime: each character the dictionary splits, and its split.\n"
        "return {\n";
    for (const std::u16string& character : KeyCharacters(*session.Entries())) {
        written.clear();
        run->Push(character);
        run->Finish();
        run->NextText();
        if (written == character) continue;
        data += '[';
        data += LuaString(base::Utf16ToUtf8(character));
        data += "]=";
        data += LuaString(base::Utf16ToUtf8(written));
        data += ",\n";
    }
    return data + "}\n";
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

std::vector<RimeFile> RimePackage(session::DictionarySession& session, std::string_view filter) {
    std::vector<RimeFile> files{
        {"lua/zelk_split.lua", std::string(filter)},
        {"lua/zelk_split_data.lua", SplitData(session)},
        {"zelk_split_README.txt",
         std::string(kReadme) + std::string(PatchLines()) + std::string(kReadmeEnd)}};
    for (const std::string_view schema : kSchemas)
        files.push_back({std::string(schema) + ".custom.yaml", std::string(kPatch), true});
    return files;
}

std::vector<std::string> WriteRimePackage(const std::filesystem::path& dir,
                                          const std::vector<RimeFile>& files) {
    std::vector<std::string> kept;
    for (const RimeFile& file : files) {
        const std::filesystem::path path = dir / platform::PathFromUtf8(file.path);
        std::error_code error;
        if (file.patch && std::filesystem::exists(path, error)) {
            kept.push_back(platform::QuotedPath(path) +
                           " exists and was left as it is; add these lines to its patch:\n" +
                           std::string(PatchLines()));
            continue;
        }
        std::filesystem::create_directories(path.parent_path(), error);
        if (error) {
            throw platform::SystemFault(platform::SystemFaultCode::FolderNotCreated,
                                        platform::QuotedPath(path.parent_path()),
                                        {error.message()});
        }
        ReplaceFileAtomically(platform::PathText(path), file.text);
    }
    return kept;
}

}  // namespace zelk::tool
