// The Rime package through the real engine: the package zelk-dict rime
// writes, deployed with Debian's luna_pinyin into a user folder of the
// test's own, and keys typed through librime's C API. Each test is a
// process of its own (librime is set up once a process).
#include <gtest/gtest.h>
#include <rime_api.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestFolder.h"

namespace {

struct Shown {
    std::string text;
    std::string comment;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << shown.text << " (" << shown.comment << ")";
}

// A tool of the build: ZELK_TOOLS names their folder.
std::string Tool(const char* name) {
    const char* folder = std::getenv("ZELK_TOOLS");
    return (std::filesystem::path(folder ? folder : ".") / name).string();
}

// Runs a command line, and gives its standard output.
std::string Output(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, count);
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    return out;
}

class RimePackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories("user");
        std::ofstream("user/default.custom.yaml")
            << "patch:\n  schema_list:\n    - schema: luna_pinyin_simp\n";
        Output(Tool("zelk-dict") + " create --database Zelk.dll 2>&1");
    }
    void TearDown() override {
        if (api_) {
            api_->destroy_session(session_);
            api_->finalize();
        }
    }

    void WritePackage() { Output(Tool("zelk-dict") + " rime --database Zelk.dll user 2>&1"); }

    // Deploys the user folder and opens a session of luna_pinyin_simp.
    void Start() {
        api_ = rime_get_api();
        RIME_STRUCT(RimeTraits, traits);
        traits.shared_data_dir = "/usr/share/rime-data";
        user_ = std::filesystem::absolute("user").string();
        logs_ = std::filesystem::absolute("logs").string();
        std::filesystem::create_directories(logs_);
        traits.user_data_dir = user_.c_str();
        traits.log_dir = logs_.c_str();
        traits.distribution_name = "zelk-test";
        traits.distribution_code_name = "zelk-test";
        traits.distribution_version = "1";
        traits.app_name = "rime.zelk-test";
        api_->setup(&traits);
        api_->initialize(&traits);
        if (api_->start_maintenance(True)) api_->join_maintenance_thread();
        session_ = api_->create_session();
        ASSERT_TRUE(session_);
        ASSERT_TRUE(api_->select_schema(session_, "luna_pinyin_simp"));
    }

    // The candidates of the first page after the keys.
    std::vector<Shown> Type(const char* keys) {
        api_->clear_composition(session_);
        api_->simulate_key_sequence(session_, keys);
        std::vector<Shown> shown;
        RIME_STRUCT(RimeContext, context);
        if (api_->get_context(session_, &context)) {
            for (int i = 0; i < context.menu.num_candidates; ++i) {
                const RimeCandidate& candidate = context.menu.candidates[i];
                shown.push_back({candidate.text, candidate.comment ? candidate.comment : ""});
            }
            api_->free_context(&context);
        }
        return shown;
    }

    void Switch(const char* option, bool on) {
        api_->set_option(session_, option, on ? True : False);
    }

    // What zelk-split writes for the text with the test's database.
    std::string Split(const std::string& text) {
        std::string out = Output(Tool("zelk-split") + " --database Zelk.dll " + text);
        if (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }

    zelk::test::ScopedWorkDir dir_;
    RimeApi* api_ = nullptr;
    RimeSessionId session_ = 0;
    std::string user_, logs_;
};

TEST_F(RimePackageTest, TheSplitFollowsItsCandidateWhenSwitchedOn) {
    WritePackage();
    Start();
    std::vector<Shown> plain = Type("qingrang");
    ASSERT_FALSE(plain.empty());
    EXPECT_EQ(plain[0].text, "请让");
    for (const Shown& shown : plain) EXPECT_NE(shown.comment, "拆") << "off at the start";

    Switch("zelk_split", true);
    const std::vector<Shown> split = Type("qingrang");
    ASSERT_GE(split.size(), 4u);
    EXPECT_EQ(split[0], (Shown{"请让", ""}));
    EXPECT_EQ(split[1], (Shown{Split("请让"), "拆"}));
    EXPECT_EQ(split[1].text, "讠青讠上");
    EXPECT_EQ(split[2].text, "请");
    EXPECT_EQ(split[3], (Shown{Split("请"), "拆"}));

    Switch("zelk_split_first", true);
    const std::vector<Shown> first = Type("qingrang");
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], (Shown{"讠青讠上", "拆"}));
    EXPECT_EQ(first[1].text, "请让");
}

TEST_F(RimePackageTest, TheFiltersSplitIsZelkSplitsOnCommonCharactersAndRunningText) {
    WritePackage();
    // The 5,000 most common characters, fifty a line, then Tang poems.
    std::ifstream ranks(Tool("../data/character-ranks.txt"));
    std::ofstream text("text.txt");
    std::string character;
    for (int i = 1; i <= 5000 && std::getline(ranks, character); ++i)
        text << character << (i % 50 == 0 ? "\n" : "");
    std::ifstream poems("/usr/share/games/fortunes/tang300");
    ASSERT_TRUE(poems) << "fortunes-zh";
    text << std::string(std::istreambuf_iterator<char>(poems), {});
    text.close();
    // The filter's own split, under Lua without Rime.
    std::ofstream("driver.lua")
        << "log = { error = function(message) io.stderr:write(message, '\\n') end }\n"
           "package.path = 'user/lua/?.lua;' .. package.path\n"
           "local zelk = require('zelk_split')\n"
           "for line in io.lines(arg[1]) do io.write(zelk.split(line) or line, '\\n') end\n";
    const std::string filtered = Output("lua5.4 driver.lua text.txt");
    EXPECT_GT(filtered.size(), 100000u);
    EXPECT_TRUE(filtered == Output(Tool("zelk-split") + " --database Zelk.dll --file text.txt"));
}

TEST_F(RimePackageTest, TheUsersOwnEntriesAndTheChosenSetAreTheSplitsOfZelkSplit) {
    std::ofstream("own.tsv") << "请\t言青\n";
    Output(Tool("zelk-dict") + " import --replace-keys --database Zelk.dll own.tsv 2>&1");
    WritePackage();
    Start();
    Switch("zelk_split", true);
    const std::vector<Shown> shown = Type("qingrang");
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[1], (Shown{"言青讠上", "拆"}));
    EXPECT_EQ(shown[1].text, Split("请让"));

    // A set for the package, as zelk-split --with composes it.
    Output(Tool("zelk-dict") + " rime --with structures --database Zelk.dll chosen 2>&1");
    std::ifstream in("chosen/lua/zelk_split_data.lua");
    const std::string data(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(data.find("[\"李\"]=\"木子\",\n"), std::string::npos);
    EXPECT_NE(data.find("[\"请\"]=\"言青\",\n"), std::string::npos) << "the user's own kept";
    EXPECT_EQ(Output(Tool("zelk-split") + " --with structures --database Zelk.dll 李请"),
              "木子言青\n");
}

TEST_F(RimePackageTest, DamagedSplitsGiveThePlainCandidatesAndSaySoInTheLog) {
    WritePackage();
    std::ofstream("user/lua/zelk_split_data.lua", std::ios::trunc) << "return {[\"好\"]=\n";
    Start();
    Switch("zelk_split", true);
    const std::vector<Shown> shown = Type("haode");
    ASSERT_FALSE(shown.empty()) << "the input method still works";
    EXPECT_EQ(shown[0].text, "好的");
    for (const Shown& one : shown) EXPECT_NE(one.comment, "拆");
    api_->finalize();  // the log written out
    api_ = nullptr;
    std::string logs;
    for (const auto& file : std::filesystem::directory_iterator(logs_)) {
        std::ifstream in(file.path());
        logs.append(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(logs.find("zelk_split: the splits (lua/zelk_split_data.lua) cannot be read"),
              std::string::npos)
        << logs;
}

TEST_F(RimePackageTest, APatchTheUserHasIsLeftAndTheLinesToAddAreSaid) {
    std::ofstream("user/luna_pinyin.custom.yaml") << "patch:\n  menu/page_size: 9\n";
    const std::string said = Output(Tool("zelk-dict") + " rime --database Zelk.dll user 2>&1");
    std::ifstream in("user/luna_pinyin.custom.yaml");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "patch:\n  menu/page_size: 9\n");
    EXPECT_NE(said.find("luna_pinyin.custom.yaml' exists and was left as it is; add these lines "
                        "to its patch:\n  engine/filters/+:\n    - lua_filter@*zelk_split\n"),
              std::string::npos)
        << said;
    EXPECT_TRUE(std::filesystem::exists("user/lua/zelk_split_data.lua"));
}

}  // namespace
