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
#include <set>
#include <string>
#include <vector>

#include "TestFolder.h"

namespace {

// One candidate as Rime shows it; the split candidates are the ones whose comment is 拆.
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
    // If ZELK_TOOLS is unset, tools are looked for in the current folder.
    const char* folder = std::getenv("ZELK_TOOLS");
    return (std::filesystem::path(folder ? folder : ".") / name).string();
}

// Runs a command line, and gives its standard output.
std::string Output(const std::string& command) {
    std::string out;
    // Only standard output is read, so commands that must show their messages add 2>&1. If popen
    // fails, the result is empty and nothing is checked.
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t count;
        while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, count);
        // A nonzero exit status fails the test, but the output read so far is still returned.
        EXPECT_EQ(pclose(pipe), 0) << command;
    }
    return out;
}

class RimePackageTest : public ::testing::Test {
  protected:
    // Each test gets a fresh user folder listing the three schemas it selects and a new database,
    // Zelk.dll, in its own work folder.
    void SetUp() override {
        std::filesystem::create_directories("user");
        std::ofstream("user/default.custom.yaml")
            << "patch:\n  schema_list:\n    - schema: luna_pinyin_simp\n"
               "    - schema: double_pinyin_flypy\n    - schema: stroke\n";
        Output(Tool("zelk-dict") + " create --database Zelk.dll 2>&1");
    }
    // api_ is null if Start never ran or if ExpectPlainCandidatesAndTheLogSaysWhy has already
    // finalized, so nothing is destroyed or finalized twice.
    void TearDown() override {
        if (api_) {
            api_->destroy_session(session_);
            api_->finalize();
        }
    }

    // Writes the Rime package for the database into the user folder; tests that change the package
    // do so after this and before Start.
    void WritePackage() { Output(Tool("zelk-dict") + " rime --database Zelk.dll user 2>&1"); }

    // Deploys the user folder and opens a session of the schema.
    void Start(const char* schema = "luna_pinyin_simp") {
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
        // setup must come before initialize; both read the same traits, whose strings must outlive
        // the calls, so user_ and logs_ are members.
        api_->setup(&traits);
        api_->initialize(&traits);
        // Maintenance deploys the user folder; joining it waits until the schemas are built,
        // before a session selects one.
        if (api_->start_maintenance(True)) api_->join_maintenance_thread();
        session_ = api_->create_session();
        ASSERT_TRUE(session_);
        ASSERT_TRUE(api_->select_schema(session_, schema));
    }

    // The candidates of the first page after the keys.
    std::vector<Shown> Type(const char* keys) {
        // Clearing first makes each call start a new composition instead of adding keys to the
        // last one.
        api_->clear_composition(session_);
        api_->simulate_key_sequence(session_, keys);
        std::vector<Shown> shown;
        RIME_STRUCT(RimeContext, context);
        if (api_->get_context(session_, &context)) {
            for (int i = 0; i < context.menu.num_candidates; ++i) {
                const RimeCandidate& candidate = context.menu.candidates[i];
                // A candidate may have no comment, which is stored as an empty string so it
                // compares with Shown{..., ""}.
                shown.push_back({candidate.text, candidate.comment ? candidate.comment : ""});
            }
            // The context is freed only when get_context succeeded, since only then was it filled.
            api_->free_context(&context);
        }
        return shown;
    }

    void Switch(const char* option, bool on) {
        api_->set_option(session_, option, on ? True : False);
    }

    // What zelk-split writes for the text with the test's database.
    std::string Split(const std::string& text, const std::string& options = "") {
        std::string out =
            Output(Tool("zelk-split") + " --database Zelk.dll " + options + " -- " + text);
        // zelk-split ends its output with a newline; one is dropped so the result compares with a
        // candidate's text.
        if (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }

    // The input method still works with the splits unreadable: the plain
    // candidates, and Rime's log says why.
    void ExpectPlainCandidatesAndTheLogSaysWhy() {
        Start();
        Switch("zelk_split", true);
        const std::vector<Shown> shown = Type("haode");
        ASSERT_FALSE(shown.empty()) << "the input method still works";
        EXPECT_EQ(shown[0].text, "好的");
        for (const Shown& one : shown) EXPECT_NE(one.comment, "拆");
        // The log is only complete once finalize has run; api_ is cleared so TearDown does not
        // finalize again.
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

    // The work folder that relative paths such as user, logs and Zelk.dll resolve in, kept for the
    // whole test.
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
    // With splits on, each candidate is followed by its split, marked 拆; 请让 is followed by its
    // split, then 请 and its split.
    EXPECT_EQ(split[0], (Shown{"请让", ""}));
    EXPECT_EQ(split[1], (Shown{Split("请让"), "拆"}));
    EXPECT_EQ(split[1].text, "讠青讠上");
    EXPECT_EQ(split[2].text, "请");
    EXPECT_EQ(split[3], (Shown{Split("请"), "拆"}));

    // zelk_split_first moves the split ahead of the candidate it splits.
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
    // The filter's own split, under Lua without Rime: line by line, and the
    // whole text varied by seeds.
    std::ofstream("driver.lua")
        << "log = { error = function(message) io.stderr:write(message, '\\n') end }\n"
           "package.path = 'user/lua/?.lua;' .. package.path\n"
           "local zelk = require('zelk_split')\n"
           "local seed = arg[2] and math.tointeger(arg[2])\n"
           "if seed then\n"
           "  local all = io.open(arg[1]):read('a')\n"
           "  io.write(zelk.split(all, seed) or all)\n"
           "else\n"
           "  for line in io.lines(arg[1]) do io.write(zelk.split(line) or line, '\\n') end\n"
           "end\n";
    // With no seed the driver splits line by line and writes a line unchanged when zelk.split
    // gives nothing; its output must equal zelk-split on the same file.
    const std::string filtered = Output("lua5.4 driver.lua text.txt");
    EXPECT_GT(filtered.size(), 100000u);
    EXPECT_TRUE(filtered == Output(Tool("zelk-split") + " --database Zelk.dll --file text.txt"));
    for (const char* seed : {"0", "1", "77", "4294967295"}) {
        const std::string varied = Output(std::string("lua5.4 driver.lua text.txt ") + seed);
        // Each seed must change the split, and must match zelk-split --vary with the same seed;
        // the largest seed is the largest 32-bit value.
        EXPECT_TRUE(varied != filtered) << "seed " << seed;
        EXPECT_TRUE(varied == Output(Tool("zelk-split") + " --database Zelk.dll --vary " + seed +
                                     " --file text.txt"))
            << "seed " << seed;
    }
}

TEST_F(RimePackageTest, TheKeySwitchesSplitsOnAndVariedSplitsReadBack) {
    WritePackage();
    Start();
    // This key switches the zelk_split option on, as the next check shows.
    api_->simulate_key_sequence(session_, "{Control+Shift+6}");
    EXPECT_TRUE(api_->get_option(session_, "zelk_split"));
    ASSERT_GE(Type("qingrang").size(), 2u);
    EXPECT_EQ(Type("qingrang")[1], (Shown{"讠青讠上", "拆"}));

    // Varied: a new choice after each commit, every one read back.
    Switch("zelk_split_vary", true);
    std::set<std::string> seen;
    const std::string phrase = "zhongguorenmindaibiao";
    for (int commit = 0; commit < 10; ++commit) {
        const std::vector<Shown> shown = Type(phrase.c_str());
        ASSERT_GE(shown.size(), 2u);
        ASSERT_EQ(shown[1].comment, "拆");
        // zelk-split --join turns the shown split back into the candidate it came from.
        EXPECT_EQ(Split(shown[1].text, "--join"), shown[0].text) << shown[1].text;
        seen.insert(shown[1].text);
        // Committing and then fetching and freeing the commit ends the composition, so a varied
        // split chooses anew for the next Type.
        api_->commit_composition(session_);
        RIME_STRUCT(RimeCommit, commit_text);
        if (api_->get_commit(session_, &commit_text)) api_->free_commit(&commit_text);
    }
    // Ten commits that all show the same split fail the test.
    EXPECT_GT(seen.size(), 1u) << "the same way ten times";
}

TEST_F(RimePackageTest, ACharacterIsFoundByThePinyinOfItsParts) {
    WritePackage();
    Start();
    // True if wanted is among the first first candidates.
    const auto among = [](const std::vector<Shown>& shown, std::size_t first, const Shown& wanted) {
        for (std::size_t i = 0; i < shown.size() && i < first; ++i)
            if (shown[i] == wanted) return true;
        return false;
    };
    // After ~, the pinyin of a character's parts finds the character, and the parts are shown as
    // its comment.
    EXPECT_TRUE(among(Type("~nvzi"), 3, {"好", "女子"}));
    EXPECT_TRUE(among(Type("~yanqing"), 3, {"请", "讠青"}));
    EXPECT_TRUE(among(Type("~shuiguyue"), 3, {"湖", "氵胡"}));
    // The same in the other schemas the package patches.
    for (const char* schema : {"double_pinyin_flypy", "stroke"}) {
        ASSERT_TRUE(api_->select_schema(session_, schema));
        EXPECT_TRUE(among(Type("~nvzi"), 3, {"好", "女子"})) << schema;
        Switch("zelk_split", true);
        // Each split after the candidate it splits.
        const std::vector<Shown> shown = Type(schema == std::string("stroke") ? "pszhh" : "hc");
        int splits = 0;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            if (shown[i].comment != "拆") continue;
            ++splits;
            EXPECT_EQ(shown[i].text, Split(shown[i - 1].text)) << schema;
        }
        EXPECT_GT(splits, 0) << schema;
    }
}

TEST_F(RimePackageTest, TheUsersOwnEntriesAndTheChosenSetAreTheSplitsOfZelkSplit) {
    // A tab-separated entry giving 请 its own split; imported with --replace-keys before the
    // package is written.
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
    // Each entry of the data file is a Lua table line; the chosen set keeps the user's own entry
    // for 请 beside the structures' split of 李.
    EXPECT_NE(data.find("[\"李\"]=\"木子\",\n"), std::string::npos);
    EXPECT_NE(data.find("[\"请\"]=\"言青\",\n"), std::string::npos) << "the user's own kept";
    EXPECT_EQ(Output(Tool("zelk-split") + " --with structures --database Zelk.dll 李请"),
              "木子言青\n");
}

TEST_F(RimePackageTest, DamagedSplitsGiveThePlainCandidatesAndSaySoInTheLog) {
    WritePackage();
    // Truncating the data to a Lua fragment that cannot be read must leave the input method
    // working without splits.
    std::ofstream("user/lua/zelk_split_data.lua", std::ios::trunc) << "return {[\"好\"]=\n";
    ExpectPlainCandidatesAndTheLogSaysWhy();
}

TEST_F(RimePackageTest, MissingSplitsGiveThePlainCandidatesAndSaySoInTheLog) {
    WritePackage();
    std::filesystem::remove("user/lua/zelk_split_data.lua");
    ExpectPlainCandidatesAndTheLogSaysWhy();
}

TEST_F(RimePackageTest, APatchTheUserHasIsLeftAndTheLinesToAddAreSaid) {
    std::ofstream("user/luna_pinyin.custom.yaml") << "patch:\n  menu/page_size: 9\n";
    const std::string said = Output(Tool("zelk-dict") + " rime --database Zelk.dll user 2>&1");
    std::ifstream in("user/luna_pinyin.custom.yaml");
    // The user's existing patch file must be byte for byte unchanged.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "patch:\n  menu/page_size: 9\n");
    // Instead of editing the file, zelk-dict prints the filter lines the user has to add to its
    // patch.
    EXPECT_NE(said.find("luna_pinyin.custom.yaml' exists and was left as it is; add these lines "
                        "to its patch:\n  engine/filters/+:\n    - lua_filter@*zelk_split\n"),
              std::string::npos)
        << said;
    // The rest of the package is still written even though the patch was left alone.
    EXPECT_TRUE(std::filesystem::exists("user/lua/zelk_split_data.lua"));
}

}  // namespace
