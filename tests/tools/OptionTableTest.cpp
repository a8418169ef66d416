// A tool's option table: the command line read against it, raw, with its
// mistakes kept in order; the usage lines and the option list written from
// it.
#include <gtest/gtest.h>

#include <array>

#include "tools/OptionTable.h"

namespace zelk::tool {
namespace {

struct Raw {
    std::vector<std::string> files;
    std::string database;
    bool quiet = false;
    bool joined = false;
};

// Bit flags for the two forms an option can be read in; each table entry ORs together the forms it
// belongs to. Read in a form outside that mask, the option is unknown: --quiet carries only
// kPlain, so reading in kJoined reports "unknown option --quiet".
enum : unsigned { kPlain = 1, kJoined = 2 };

// Each entry pairs an option's description with the setter that stores its value into Raw. The
// description gives the long name, short name, value name, the noun for the missing-value mistake,
// help text, forms mask, a repeat flag (set on --file) and an alone flag (set on --help). Entries
// with empty help, --quiet and --help, are left out of OptionList.
const Option<Raw> kTable[] = {
    {{"--database", "-d", "PATH", "a path", "the database", kPlain | kJoined},
     [](Raw& raw, std::string value) { raw.database = std::move(value); }},
    {{"--quiet", "", "", "", "", kPlain}, [](Raw& raw, std::string) { raw.quiet = true; }},
    {{"--join", "", "", "", "reads back", kJoined},
     [](Raw& raw, std::string) { raw.joined = true; }},
    {{"--file", "-f", "FILE", "a path",
      "a file to read, after the texts; given again, another, each in its turn, however many "
      "there are",
      kPlain | kJoined, true},
     [](Raw& raw, std::string value) { raw.files.push_back(std::move(value)); }},
    {{"--help", "-h", "", "", "", kPlain | kJoined, false, true}, [](Raw&, std::string) {}},
};

// ReadOptions takes argv-like char pointers, so they point into the by-value words vector, which
// lives until the call returns. The span starts at its first element, so the first word counts as
// an argument too.
ReadArguments Read(std::vector<std::string> words, unsigned form, Raw& raw) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    return ReadOptions(kTable, std::span<char* const>(pointers), form, raw);
}

// Trace: "a" is an operand, "-d x.dll" sets the database, "--file f1" and "-f f2" append in order,
// and a lone "-" is an operand. "--" ends option reading, so the trailing "-d" is an operand even
// though -d would take a value.
TEST(OptionTableTest, OptionsSetTheirValuesAndTheRestAreOperands) {
    Raw raw;
    const ReadArguments read = Read(
        {"a", "-d", "x.dll", "--file", "f1", "-", "-f", "f2", "--", "--quiet", "-d"}, kPlain, raw);
    EXPECT_TRUE(read.mistakes.empty());
    EXPECT_EQ(raw.database, "x.dll");
    EXPECT_EQ(raw.files, (std::vector<std::string>{"f1", "f2"}));
    EXPECT_FALSE(raw.quiet) << "after --, every argument is an operand";
    EXPECT_EQ(read.operands, (std::vector<std::string>{"a", "-", "--quiet", "-d"}));
}

TEST(OptionTableTest, MistakesAreKeptInTheirOrderAndTheReadingGoesOn) {
    Raw raw;
    // --frob is unknown, --join is read in kJoined, and --quiet is kPlain only, so it is unknown
    // here. --database comes last with nothing after it, so it "needs a path", the noun from its
    // table entry. Each mistake is recorded and reading continues, so joined is still set.
    const ReadArguments read = Read({"--frob", "--join", "--quiet", "--database"}, kJoined, raw);
    EXPECT_EQ(read.mistakes,
              (std::vector<std::string>{"unknown option --frob", "unknown option --quiet",
                                        "--database needs a path"}))
        << "an option of another form is unknown to this one";
    EXPECT_TRUE(raw.joined);
}

TEST(OptionTableTest, TheUsageLinesAreTheTablesOptionsOfTheForm) {
    const std::vector<const OptionInfo*> infos = Infos(kTable);
    // Options appear in table order. --join is missing because it lacks kPlain, --help because it
    // is marked alone, and --file gets "..." because it repeats.
    EXPECT_EQ(UsageLine(infos, kPlain, "tool", "[TEXT]...", 7),
              "tool [--database PATH] [--quiet] [--file FILE]... [TEXT]...");
    // The kJoined form also drops --quiet.
    EXPECT_EQ(UsageLine(infos, kJoined, "tool --join", "[TEXT]...", 7),
              "tool --join [--database PATH] [--file FILE]... [TEXT]...")
        << "the option the lead names is not repeated";
    // AloneLine puts the alone option after the name. Wrap example below: with 7 columns taken,
    // the first line is 7 + 59 = 66 columns wide, and " [汉字汉字汉字]..." needs 18 more (each character
    // counts two), giving 84, which is past 80. The rest therefore goes on a new line indented 12
    // = 7 + len("tool ").
    EXPECT_EQ(AloneLine(infos, "tool"), "tool --help");
    // Wrapped at 80 columns, a Chinese character taking two, under what
    // follows the tool's name ("usage: " before it).
    EXPECT_EQ(UsageLine(infos, kPlain, "tool", "[TEXT]... [汉字汉字汉字]...", 7),
              "tool [--database PATH] [--quiet] [--file FILE]... [TEXT]...\n"
              "            [汉字汉字汉字]...");
}

// The help column starts at 24: "  -d, --database PATH" is 21 wide, padded by 3. The --file help
// breaks after "another," at column 78, because adding " each" would reach 83, over 80. The
// continuation is indented 24 to sit under the help.
TEST(OptionTableTest, TheOptionListWrapsEachHelpBesideItsOption) {
    EXPECT_EQ(OptionList(Infos(kTable)),
              "  -d, --database PATH   the database\n"
              "  --join                reads back\n"
              "  -f, --file FILE       a file to read, after the texts; given again, another,\n"
              "                        each in its turn, however many there are\n");
}

}  // namespace
}  // namespace zelk::tool
