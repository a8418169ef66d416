// zelk-dict: makes the dictionary database and moves dictionaries in and out
// of it as TSV files.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "base/TextEncodings.h"
#include "base/Unicode.h"
#include "builtin/CharacterFrequency.h"
#include "builtin/DefaultDictionary.h"
#include "builtin/PartPinyin.h"
#include "database/AdoConnection.h"
#include "database/AdoQuery.h"
#include "database/DictionaryDatabase.h"
#include "lookup/DatabaseDictionary.h"
#include "platform/EmbeddedFile.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SystemFault.h"
#include "session/DictionarySession.h"
#include "text/Coverage.h"
#include "text/DictionaryComposition.h"
#include "text/DictionaryTsv.h"
#include "text/SetManifest.h"
#include "tools/InputFiles.h"
#include "tools/OptionTable.h"
#include "tools/OutputFiles.h"
#include "tools/RimeFolder.h"
#include "tools/SetFiles.h"
#include "tools/ToolManual.h"
#include "tools/ToolRun.h"

// The manual template and the Rime filter, which Generated and Rime read below through
// ZELK_EMBEDDED_TEXT.
ZELK_EMBED_FILE(zelk_manual_template, ZELK_MANUAL_TEMPLATE);
ZELK_EMBED_FILE(zelk_rime_filter, ZELK_RIME_FILTER);

namespace {

namespace base = zelk::base;
namespace builtin = zelk::builtin;
namespace db = zelk::db;
namespace join = zelk::join;
namespace lookup = zelk::lookup;
namespace platform = zelk::platform;
namespace session = zelk::session;
namespace text = zelk::text;
namespace tool = zelk::tool;
using base::DictionaryEntry;
using tool::UsageFault;

// The command line as given, before any check.
struct RawOptions {
    // Main fills this from DefaultDatabase, which provisions the user's copy for every command but
    // create.
    std::string database;  // empty: the default database
    // Taken by create and export, and by import only together with --replace, as ParseOptions
    // checks.
    bool force = false;
    bool empty = false;
    // replace and replaceKeys exclude each other; ParseOptions refuses a line with both.
    bool replace = false;
    bool replaceKeys = false;
    bool exact = false;
    bool pinyin = false;
    bool help = false;
    bool version = false;
    // Any --generate, even with an unknown kind, ends the parse before the command is checked;
    // Generated refuses a wrong kind.
    std::optional<std::string> generate;
    std::optional<std::string> encoding;
    // Each --with is pushed here; ParseOptions accepts several only when they all name the same
    // set.
    std::vector<std::string> sets;  // create --with
};

// The commands, each a form of the command line with options of its own.
struct Command {
    std::string_view name;
    // The command's bit in the options' forms masks.
    unsigned form;
    std::string_view operands;  // in the usage line
};
// One bit per command, in the order the usage lines list them; kForms below repeats the same bits
// with full leads for the manual and the completions.
constexpr Command kCommands[] = {
    {"create", 1, ""},         {"export", 2, "[FILE]"},
    {"import", 4, "FILE|SET"}, {"coverage", 8, "[FILE]..."},
    {"find", 16, "PART..."},   {"rime", 32, "DIR"},
};
// kEvery is all six bits, 1+2+4+8+16+32; coverage (8) and find (16) appear as plain numbers in the
// table.
constexpr unsigned kCreate = 1, kExport = 2, kImport = 4, kRime = 32, kEvery = 63;

using Option = tool::Option<RawOptions>;
// ReadOptions calls an entry's setter on a RawOptions when it reads that option; the same entries
// feed Usage, the manual page and the completions, and ManualPage throws on an empty help line.
const Option kOptions[] = {
    {{"--empty", "", "", "", "create: leaves the new dictionary empty", kCreate},
     [](RawOptions& raw, std::string) { raw.empty = true; }},
    {{"--with", "", "SET", "a set name",
      "create, rime: adds a shipped set for the characters the default leaves whole (the sets "
      "are listed below)",
      kCreate | kRime},
     [](RawOptions& raw, std::string value) { raw.sets.push_back(std::move(value)); }},
    {{"--replace-keys", "", "", "",
      "import: changes the first entry of each key the file names, instead of keeping it", kImport},
     [](RawOptions& raw, std::string) { raw.replaceKeys = true; }},
    {{"--replace", "", "", "",
      "import: empties the dictionary, then makes every line a row, in order (the restore of "
      "an export)",
      kImport},
     [](RawOptions& raw, std::string) { raw.replace = true; }},
    {{"--force", "", "", "",
      "create: replaces an existing file; export: writes over a file that is not text; import "
      "--replace: may leave the dictionary empty",
      kCreate | kExport | kImport},
     [](RawOptions& raw, std::string) { raw.force = true; }},
    {{"--exact", "", "", "",
      "find: lists only the characters whose replacement is the parts in order and nothing "
      "else",
      16},
     [](RawOptions& raw, std::string) { raw.exact = true; }},
    {{"--pinyin", "", "", "",
      "find: the operands are the pinyin of the parts, in order (nv zi finds 好, yan qing 请; "
      "tones may be marked or left out, ü is v), the radical forms read as their standalone "
      "forms (氵 shui, 讠 yan, 扌 shou or ti)",
      16},
     [](RawOptions& raw, std::string) { raw.pinyin = true; }},
    {{"--encoding", "", "NAME", "an encoding name",
      "import, coverage: reads the files in the encoding NAME (UTF-8, UTF-16LE, UTF-16BE, "
      "GB18030, GBK or BIG5) instead of UTF-8; without it, a byte-order mark of UTF-16 is read "
      "as one",
      kImport | 8},
     [](RawOptions& raw, std::string value) { raw.encoding = std::move(value); }},
    {{"--database", "-d", "PATH", "a path", "the database to use instead of the default (above)",
      kEvery},
     [](RawOptions& raw, std::string value) { raw.database = std::move(value); }},
    {{"--help", "-h", "", "", "prints this help and ends", kEvery, false, true},
     [](RawOptions& raw, std::string) { raw.help = true; }},
    {{"--version", "", "", "", "prints the version and ends", kEvery, false, true},
     [](RawOptions& raw, std::string) { raw.version = true; }},
    {{"--generate", "", "KIND", "man, bash, zsh or fish",
      "writes the manual page (man) or the completions of a shell (bash, zsh, fish) to "
      "standard output, as the packages install them, and ends",
      kEvery, false, true},
     [](RawOptions& raw, std::string value) { raw.generate = std::move(value); }},
};

// The commands as forms, for the manual page and the completions.
constexpr tool::ToolForm kForms[] = {
    {"zelk-dict create", 1, ""},         {"zelk-dict export", 2, "[FILE]"},
    {"zelk-dict import", 4, "FILE|SET"}, {"zelk-dict coverage", 8, "[FILE]..."},
    {"zelk-dict find", 16, "PART..."},   {"zelk-dict rime", 32, "DIR"},
};

// The manual page or the completions of a shell, the page's prose
// (packaging/zelk-dict.1.in) built in.
std::string Generated(std::string_view kind) {
    // Names the tool, its forms and the built-in template, and marks the tool as one with
    // commands.
    return tool::Generated(kind,
                           {"zelk-dict", kForms, ZELK_EMBEDDED_TEXT(zelk_manual_template), true},
                           tool::Infos(kOptions));
}

std::string Usage() {
    const std::vector<const tool::OptionInfo*> options = tool::Infos(kOptions);
    std::string usage;
    // One usage line per command: the first opens with "usage: " and the rest with seven spaces of
    // the same width, so the forms line up.
    for (const Command& command : kCommands) {
        usage += (usage.empty() ? "usage: " : "       ") +
                 tool::UsageLine(options, command.form, "zelk-dict " + std::string(command.name),
                                 command.operands, 7) +
                 "\n";
    }
    // $USER_DATABASE in this text is left for HelpText, which Main applies before printing.
    return usage + "       " + tool::AloneLine(options, "zelk-dict") +
           "\n"
           "\n"
           "After --, every argument is a FILE or PART, even one that starts with -.\n"
           "The database is the user's own, $USER_DATABASE, copied at the first use\n"
           "from the Zelk.dll that comes with the tools (installed or unpacked), even\n"
           "where the current folder holds another; tools with no Zelk.dll beside\n"
           "them (a build) use Zelk.dll in the current folder. --database PATH names\n"
           "any other.\n"
           "\n"
           "create    makes a new database with the default (left-right) dictionary and\n"
           "          the initial sentence; --force replaces an existing file, --empty\n"
           "          leaves the dictionary empty; --with adds a set for the characters\n"
           "          the default leaves whole: top-bottom (李 木子, 国 囗玉) or structures,\n"
           "          every structure (the top-bottom set and 是 日疋, 我 手戈, 里 田土).\n"
           "export    writes the dictionary as TSV (key, tab, replacement) to FILE or\n"
           "          standard output. It never writes over the database itself, and\n"
           "          over an existing file only when that is a text file (an earlier\n"
           "          export) or --force is given; never to a device or a pipe by name.\n"
           "import    reads a TSV file (\"-\" for standard input) or the set named\n"
           "          top-bottom or structures: keys without an entry get one; keys\n"
           "          with an entry keep it, unless --replace-keys (the first entry of\n"
           "          the key is changed) or --replace (a restore of an export: the\n"
           "          dictionary is emptied, then every line becomes an entry, in order,\n"
           "          a key named twice included; an import that would leave it empty\n"
           "          needs --force; --force goes with --replace only).\n"
           "coverage  reads text (the FILEs, or standard input) and prints the share of\n"
           "          its Chinese characters that the dictionary splits, and the 30\n"
           "          most frequent that it leaves whole.\n"
           "find      lists the characters whose replacement holds every PART (木: 相\n"
           "          机 林 ...; 女 子: 好 ...), a PART in any of its forms (言 讠 訁, 手 扌),\n"
           "          then those that hold them one level of parts further (月: 请\n"
           "          through 青) or in another way of writing their split that a\n"
           "          varied split writes (丝 扁: 编), one a line as character, tab,\n"
           "          replacement, the most frequent in running text first; --exact,\n"
           "          those whose replacement (or another way of writing it) is the\n"
           "          PARTs in order and nothing else; --pinyin, those whose parts\n"
           "          are read as the PARTs, in order (nv zi: 好). Exits with 1 when it\n"
           "          finds nothing, as grep does.\n"
           "rime      writes into DIR the package for the Rime input method: a filter\n"
           "          that puts after each candidate its split (拆), as zelk-split\n"
           "          writes it with this dictionary (and --with SET), and the patch\n"
           "          that adds it to luna_pinyin (and so to luna_pinyin_simp and\n"
           "          luna_pinyin_tw); a patch DIR already has is left as it is, and\n"
           "          the lines to add are printed. Copy DIR into Rime's folder and\n"
           "          redeploy.\n" +
           tool::OptionList(options) + "\nSets (create --with SET, import SET):\n" +
           tool::SetListing();
}

// What the tool is to do: the command line as given, checked, and what
// follows from it.
struct Options : RawOptions {
    // The command name as typed, which Main compares to pick the function to run.
    std::string command;
    // Resolved from the first --with; null when there is none.
    const text::SetDescription* with = nullptr;  // create --with SET
    std::optional<base::Encoding> textEncoding;  // --encoding
    // The operands after the command word: the file for export, import or coverage, the parts for
    // find, the folder for rime.
    std::vector<std::string> files;              // or parts, for find
    // Filled only under --pinyin, from the operands joined by spaces.
    std::vector<std::string> syllables;          // find --pinyin
};

// The operands as one line, a space between each.
std::string Joined(const std::vector<std::string>& operands) {
    // {"nv", "zi"} gives "nv zi"; no operands give an empty line.
    std::string line;
    for (const std::string& operand : operands) line += (line.empty() ? "" : " ") + operand;
    return line;
}

// The operands each command takes.
void CheckOperands(const Options& options) {
    // Coverage is not checked here: it takes any number of files, none meaning standard input.
    const std::vector<std::string>& files = options.files;
    if (options.command == "create" && !files.empty()) throw UsageFault("create takes no file");
    if (options.command == "export" && files.size() > 1) throw UsageFault("export writes one file");
    if (options.command == "import" && files.size() != 1)
        throw UsageFault("import reads exactly one file");
    if (options.command == "rime" && files.size() != 1)
        throw UsageFault("rime writes into exactly one folder");
    // The remaining checks are for find only.
    if (options.command != "find") return;
    if (files.empty()) throw UsageFault("find needs at least one part");
    for (const std::string& part : files) {
        if (part.empty()) throw UsageFault("a part may not be empty");
        if (!base::IsValidUtf8(part)) throw UsageFault("a part is not valid UTF-8");
    }
    if (options.pinyin && options.exact) throw UsageFault("--pinyin and --exact go apart");
    // An empty syllable list is refused, quoting the parts as they were given.
    if (options.pinyin && options.syllables.empty())
        throw UsageFault("--pinyin takes the parts' pinyin (nv zi), not '" + Joined(files) + "'");
}

Options ParseOptions(int argc, char** argv) {
    // "zelk-dict --help" has argc 2 and passes; only the bare program name fails here.
    if (argc < 2) throw UsageFault("no command given");
    const std::string_view name = argv[1];
    const Command* command = nullptr;
    // An unknown name leaves command null, and the options are then read against every form, so
    // help, version and generate still work.
    for (const Command& known : kCommands)
        if (known.name == name) command = &known;
    // Read from the command's place on, so that --help there gives the
    // help too; the command itself is the first operand.
    RawOptions raw;
    tool::ReadArguments read = tool::ReadOptions(kOptions, std::span(argv + 1, argv + argc),
                                                 command ? command->form : kEvery, raw);
    // These return before an unknown command or a misread option is reported, so "zelk-dict bogus
    // --help" prints the help.
    if (raw.help || raw.version || raw.generate) {
        Options options;
        static_cast<RawOptions&>(options) = std::move(raw);
        return options;
    }
    if (!command) throw UsageFault("unknown command " + std::string(name));
    // Only the first mistake is reported.
    if (!read.mistakes.empty()) throw UsageFault(read.mistakes.front());
    // Drops the command word, leaving only the command's own operands.
    read.operands.erase(read.operands.begin());
    for (const std::string& set : raw.sets) {
        if (!text::FindChosenSet(set)) {
            throw UsageFault("unknown set " + set + " (known: " + text::ChosenSetNames() + ")");
        }
        // "--with a --with a" passes; "--with a --with b" stops at b.
        if (set != raw.sets.front()) throw UsageFault("--with names one set");
    }
    if (raw.replace && raw.replaceKeys) {
        throw UsageFault("--replace and --replace-keys exclude each other");
    }
    // Create and export take --force freely; import takes it only as leave to empty the dictionary
    // under --replace.
    if (command->form == kImport && raw.force && !raw.replace) {
        throw UsageFault("import takes --force only with --replace");
    }
    Options options;
    static_cast<RawOptions&>(options) = std::move(raw);
    options.command = name;
    // Non-null here, since every name in sets passed FindChosenSet above.
    if (!options.sets.empty()) options.with = text::FindChosenSet(options.sets.front());
    options.files = std::move(read.operands);
    // Coverage reads each file whole when this is set and in chunks otherwise.
    options.textEncoding = tool::EncodingOption(options.encoding);
    // Computed before CheckOperands, which refuses an empty result.
    if (options.pinyin) options.syllables = text::PinyinSyllables(Joined(options.files));
    // Runs last, on the finished Options, since the find checks need files, pinyin and syllables
    // together.
    CheckOperands(options);
    return options;
}

int Create(const Options& options) {
    const std::filesystem::path database = platform::PathFromUtf8(options.database);
    const std::filesystem::path folder = database.parent_path();
    // A bare file name has no parent and nothing is made; otherwise any missing folders are made
    // so the database can be written there.
    if (!folder.empty()) std::filesystem::create_directories(folder);
    // --empty starts from no shipped sets, so the dictionary written is empty; otherwise from the
    // built-in sets.
    session::DictionarySession dictionary(options.empty ? text::ShippedSets()
                                                        : builtin::BuiltinSets());
    if (options.with) {
        const std::string name(options.with->name);
        // The set as NamedSetEntries reads it, installed file first, is put in before Choose
        // selects it.
        dictionary.SetShippedSet(name, tool::NamedSetEntries(name));
        dictionary.Choose(name);
    }
    // force lets an existing file be replaced; the row count returned is what the report below
    // gives.
    const std::size_t rows = db::CreateDictionaryDatabase(
        database, dictionary.Dictionary()->Entries(), db::kInitialSentence, options.force);
    // Reported on standard error as an absolute path without . or .. segments, so standard output
    // stays empty.
    std::cerr << "zelk-dict: created "
              << platform::PathText(std::filesystem::absolute(database).lexically_normal())
              << " with " << tool::Counted(rows, "entry", "entries") << "\n";
    return 0;
}

// Refuses an export target that would lose data: the database being read,
// through whatever path or link, always; anything but a regular file
// (a device, a pipe, a folder) always; any other existing file that is not
// a text file (another database, a binary) unless forced.
void CheckExportTarget(const std::string& path, const std::string& database, bool force) {
    // Compared as files, not as strings, so another spelling of the path or a link to the database
    // is still caught, with --force as well.
    if (platform::SameFile(platform::PathFromUtf8(path), platform::PathFromUtf8(database))) {
        throw platform::SystemFault(platform::SystemFaultCode::ExportOverDatabase,
                                    "'" + path + "'");
    }
    std::error_code error;
    // A target that does not exist, or whose existence cannot be checked, has nothing to lose.
    if (!std::filesystem::exists(platform::PathFromUtf8(path), error)) return;
    tool::RequireFileTarget(path);
    // --force skips only the content check; the two checks above still apply.
    if (force) return;
    const std::string content = tool::ReadWholeFile(path);
    // Text here means no NUL byte and valid UTF-8, as an earlier export would be.
    if (content.find('\0') != std::string::npos || !base::IsValidUtf8(content)) {
        throw platform::SystemFault(platform::SystemFaultCode::ExportOverNonText, "'" + path + "'");
    }
}

int Export(const Options& options) {
    // No operand, or "-", writes to standard output, which needs no target check.
    const bool toStandardOutput = options.files.empty() || options.files[0] == "-";
    if (!toStandardOutput) CheckExportTarget(options.files[0], options.database, options.force);
    db::TADOConnection connection(db::BuildConnectionString(options.database));
    // ExportDictionary counts the rows it leaves out for having no key.
    std::size_t keyless = 0;
    const std::string tsv = text::FormatDictionaryTsv(db::ExportDictionary(connection, &keyless));
    if (keyless > 0) {
        std::cerr << "zelk-dict: warning: " << tool::Counted(keyless, "row", "rows")
                  << " without a key (null or empty) left out: no lookup can reach them\n";
    }
    if (toStandardOutput) return tool::PrintToStandardOutput(tsv);
    // The whole TSV is built first, then the file is replaced in one step.
    tool::ReplaceFileAtomically(options.files[0], tsv);
    return 0;
}

int Import(const Options& options) {
    // CheckOperands has made sure there is exactly one operand.
    const std::string& path = options.files[0];
    std::error_code error;
    // An existing file wins over a set of the same name; an error while checking counts as no
    // file, and a name that is neither a file nor a chosen set is read as a path.
    const text::SetDescription* named =
        std::filesystem::exists(path, error) ? nullptr : text::FindChosenSet(path);
    // "-" stands for standard input and is called so in messages.
    const std::string name = path == "-" ? "standard input" : path;
    const std::vector<DictionaryEntry> entries =
        named ? tool::NamedSetEntries(named->name)
              : text::ParseDictionaryTsv(tool::ReadWholeText(path, options.textEncoding), name);
    // Refused before any connection is made, so the database is left untouched.
    if (options.replace && entries.empty() && !options.force) {
        throw platform::SystemFault(platform::SystemFaultCode::ImportWouldEmpty, name);
    }
    db::TADOConnection connection(db::BuildConnectionString(options.database));
    using base::MergePolicy;
    // --replace would win over --replace-keys in this choice, but ParseOptions never lets both
    // through.
    const MergePolicy policy = options.replace       ? MergePolicy::ReplaceAll
                               : options.replaceKeys ? MergePolicy::ReplaceKeys
                                                     : MergePolicy::KeepExisting;
    const base::ImportSummary summary = db::ImportDictionary(connection, entries, policy);
    using tool::Counted;
    std::string report = "zelk-dict: " + Counted(summary.added, "entry", "entries") + " added, " +
                         std::to_string(summary.changed) + " changed";
    if (summary.kept > 0) {
        report += ", " + std::to_string(summary.kept) +
                  " kept as they were (their keys have entries; --replace-keys changes them)";
    }
    if (summary.repeated > 0) {
        report += "; " + Counted(summary.repeated, "line", "lines") +
                  " named a key again (the last line for a key counts)";
    }
    std::cerr << report << "\n";
    return 0;
}

// The session over the database, as find and coverage read it.
struct DatabaseSession {
    // Members are built in declaration order, connection, cursor, then session, so the cursor is
    // made on a constructed connection, which opens before the session gets its database store.
    explicit DatabaseSession(const std::string& database)
        : connection(db::BuildConnectionString(database)),
          cursor("ADOQuery1", connection),
          session(builtin::BuiltinSets()) {
        connection.Open();
        session.UseStore(std::make_shared<lookup::DatabaseDictionary>(cursor));
    }
    db::TADOConnection connection;
    db::TADOQuery cursor;
    // Declared last, so destroyed first, before the cursor and connection its store was built on.
    session::DictionarySession session;
};

int Coverage(const Options& options) {
    DatabaseSession database(options.database);
    text::CoverageCounter counter = database.session.Coverage();
    const auto take = [&](std::string_view chunk) { counter.Add(chunk); };
    const std::vector<std::string> files =
        options.files.empty() ? std::vector<std::string>{"-"} : options.files;
    for (const std::string& path : files) {
        // With --encoding, each file is read whole and decoded; otherwise it is passed to the
        // counter in chunks as it is read.
        if (options.textEncoding) {
            take(tool::ReadWholeText(path, options.textEncoding));
        } else {
            tool::ReadInputInChunks(path, take);
        }
    }
    const std::uint64_t chinese = counter.chineseCharacters();
    const std::uint64_t split = counter.splitCharacters();
    // With no Chinese characters the share stays "-" and nothing is divided by zero; 150 split of
    // 200 gives "75.00 %".
    char share[32] = "-";
    if (chinese > 0) std::snprintf(share, sizeof share, "%.2f %%", 100.0 * split / chinese);
    std::string report = "Chinese characters: " + std::to_string(chinese) +
                         ", split by the dictionary: " + std::to_string(split) + " (" + share +
                         ")\n";
    // At most 30, and the heading appears only when there is one to list.
    const auto whole = counter.MostFrequentWhole(30);
    if (!whole.empty()) report += "Most frequent characters left whole:\n";
    for (const auto& [character, count] : whole) {
        report += base::Utf16ToUtf8(base::CodePointToUtf16(character)) + "\t" +
                  std::to_string(count) + "\n";
    }
    return tool::PrintToStandardOutput(report);
}

int Find(const Options& options) {
    // The other ways of writing splits it searches too are built in.
    DatabaseSession database(options.database);
    // The ranks order what is found, the most frequent first.
    database.session.SetRanks(builtin::CharacterFrequencyRanks());
    std::vector<DictionaryEntry> found;
    if (options.pinyin) {
        // Part readings are needed only for the pinyin search.
        database.session.SetReadings(builtin::PartPinyin());
        found = database.session.FindByPinyin(options.syllables);
    } else {
        found = database.session.Find(options.files, options.exact);
    }
    std::string listing;
    for (const DictionaryEntry& entry : found)
        listing += entry.key + "\t" + entry.replacement.value_or("") + "\n";
    // Finding nothing gives status 1 with a message on standard error: find --exact 女 子 with no
    // match reports "... written with exactly 女 子".
    if (listing.empty()) {
        std::cerr << "zelk-dict: no character of the dictionary is written with "
                  << (options.pinyin  ? "parts read "
                      : options.exact ? "exactly "
                                      : "")
                  << Joined(options.files) << "\n";
        return 1;
    }
    return tool::PrintToStandardOutput(listing);
}

int Rime(const Options& options) {
    DatabaseSession database(options.database);
    // The --with set, the part readings and the ranks are given to the session before RimePackage
    // reads it.
    if (options.with) database.session.Choose(std::string(options.with->name));
    // The other ways a varied split writes are built in.
    const std::shared_ptr<text::SplitVariation> variation = database.session.Variation(0);
    database.session.SetReadings(builtin::PartPinyin());
    database.session.SetRanks(builtin::CharacterFrequencyRanks());
    const std::vector<session::RimeFile> files = session::RimePackage(
        database.session, ZELK_EMBEDDED_TEXT(zelk_rime_filter), variation.get());
    // Each text returned holds the lines to add by hand to a patch the folder already had; they go
    // to standard error.
    for (const std::string& kept :
         tool::WriteRimePackage(platform::PathFromUtf8(options.files[0]), files))
        std::cerr << "zelk-dict: " << kept;
    std::cerr << "zelk-dict: wrote the Rime package into " << options.files[0]
              << "; copy it into Rime's folder and redeploy Rime\n";
    return 0;
}

int Main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    // Help takes precedence over version, and both over generate; none of the three needs a
    // database.
    if (options.help) return tool::PrintToStandardOutput(tool::HelpText(Usage()));
    if (options.version) return tool::PrintToStandardOutput(tool::VersionText());
    if (options.generate) return tool::PrintToStandardOutput(Generated(*options.generate));
    if (options.database.empty()) {
        // A new database is made, not copied from the shipped one.
        options.database = tool::DefaultDatabase(options.command != "create");
    }
    // The database path is settled here, before any command function runs.
    if (options.command == "create") return Create(options);
    if (options.command == "export") return Export(options);
    if (options.command == "import") return Import(options);
    if (options.command == "coverage") return Coverage(options);
    if (options.command == "rime") return Rime(options);
    // Any other command is find, since ParseOptions has already refused unknown names.
    return Find(options);
}

}  // namespace

int main(int argc, char** argv) {
    return tool::RunTool("zelk-dict", Main, argc, argv);
}
