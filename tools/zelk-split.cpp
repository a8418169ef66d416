// zelk-split: splits text against the dictionary database and writes the
// result to standard output.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/TextEncodings.h"
#include "base/Unicode.h"
#include "database/AdoQuery.h"
#include "database/DictionaryDatabase.h"
#include "join/CharacterModel.h"
#include "join/Joiner.h"
#include "lookup/DatabaseDictionary.h"
#include "platform/EmbeddedFile.h"
#include "session/DictionarySession.h"
#include "session/SplitRequest.h"
#include "text/DictionaryTsv.h"
#include "text/InputFault.h"
#include "text/PieceFormat.h"
#include "text/SetManifest.h"
#include "text/WordScope.h"
#include "tools/FaultTexts.h"
#include "tools/InputFiles.h"
#include "tools/JoinModelFile.h"
#include "tools/OptionTable.h"
#include "tools/OutputFiles.h"
#include "tools/OutputThread.h"
#include "tools/SetFiles.h"
#include "tools/ToolManual.h"
#include "tools/ToolRun.h"

ZELK_EMBED_FILE(zelk_manual_template, ZELK_MANUAL_TEMPLATE);
ZELK_EMBED_FILE(zelk_new_database, ZELK_NEW_DATABASE);

namespace {

namespace base = zelk::base;
namespace db = zelk::db;
namespace lookup = zelk::lookup;
namespace session = zelk::session;
namespace text = zelk::text;
namespace tool = zelk::tool;
using tool::UsageFault;

// The words of --only or --keep, given one by one or in files.
struct WordsGiven {
    std::vector<std::string> words;
    std::vector<std::string> files;  // read once the options are checked
    bool Given() const { return !words.empty() || !files.empty(); }
};

// The command line as given, before any check.
struct RawOptions {
    std::string database;  // empty: the default database
    std::optional<std::string> with;
    bool perChar = false;
    bool join = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> generate;
    std::optional<std::string> encoding;
    std::optional<std::string> separator;
    std::optional<std::string> mark;
    std::optional<std::string> model;
    WordsGiven only;
    WordsGiven keep;
    bool keepMarkup = false;
    bool onePerWord = false;
    std::optional<std::string> vary;
    std::vector<std::string> files;
};

// The two forms of the command line: a split, and a reading back.
enum Form : unsigned { kSplit = 1, kJoin = 2 };

using Option = tool::Option<RawOptions>;
const Option kOptions[] = {
    {{"--database", "-d", "PATH", "a path", "the database to use instead of the default (above)",
      kSplit | kJoin},
     [](RawOptions& raw, std::string value) { raw.database = std::move(value); }},
    {{"--with", "", "SET", "a set name",
      "splits (or reads back) with a shipped set for this run (the sets are listed below): "
      "the shipped sets composed as zelk-dict create --with SET composes them, and the "
      "database's own entries (those no shipped set gives) over them; the database is left "
      "as it is.",
      kSplit | kJoin},
     [](RawOptions& raw, std::string value) { raw.with = std::move(value); }},
    {{"--per-char", "", "", "",
      "looks every occurrence up in the database, as the window does, instead of each distinct "
      "character once",
      kSplit},
     [](RawOptions& raw, std::string) { raw.perChar = true; }},
    {{"--separator", "", "TEXT", "a text",
      "writes TEXT between two neighbouring Chinese pieces of a line, split characters or "
      "Chinese characters left whole (--separator ' ': 讠青 讠上 米青); other text stays as it "
      "stands. With --join: the separator the split was written with; each piece is read back "
      "exactly and other text stays as it stands.",
      kSplit | kJoin},
     [](RawOptions& raw, std::string value) { raw.separator = std::move(value); }},
    {{"--mark", "", "FORMAT", "a format such as '{c}({p})'",
      "writes each split character as FORMAT with {c} the character and {p} its piece (--mark "
      "'{c}({p})': 请(讠青)); characters left whole are written plain.",
      kSplit},
     [](RawOptions& raw, std::string value) { raw.mark = std::move(value); }},
    {{"--only", "", "WORD", "a word",
      "splits only the characters inside occurrences of the words given (again for each word); "
      "every other character stays as it is (--only 精神: 请让米青礻申好).",
      kSplit, true},
     [](RawOptions& raw, std::string value) { raw.only.words.push_back(std::move(value)); }},
    {{"--only-file", "", "FILE", "a path", "the words of --only, one a line", kSplit, true},
     [](RawOptions& raw, std::string value) { raw.only.files.push_back(std::move(value)); }},
    {{"--keep", "", "WORD", "a word",
      "never splits the characters inside occurrences of the words given (again for each "
      "word), whatever else asks for them (--keep 李明 '李明好': 李明女子).",
      kSplit, true},
     [](RawOptions& raw, std::string value) { raw.keep.words.push_back(std::move(value)); }},
    {{"--keep-file", "", "FILE", "a path", "the words of --keep, one a line", kSplit, true},
     [](RawOptions& raw, std::string value) { raw.keep.files.push_back(std::move(value)); }},
    {{"--keep-markup", "", "", "",
      "keeps links, e-mail addresses, @mentions, #topics# and [emoji] codes as they stand, and "
      "splits (or reads back) the rest ('回复@李明：好[微笑] #精神# https://例子.中国/好': "
      "回复@李明：女子[微笑] #精神# https://例子.中国/好).",
      kSplit | kJoin},
     [](RawOptions& raw, std::string) { raw.keepMarkup = true; }},
    {{"--one-per-word", "", "", "",
      "with --only: splits one character of each occurrence only, the one the join model "
      "reads back to the word most surely (--only 精神 --one-per-word: 请让精礻申好).",
      kSplit},
     [](RawOptions& raw, std::string) { raw.onePerWord = true; }},
    {{"--vary", "", "SEED", "a number from 0 to 4294967295",
      "writes each split character with its dictionary split or one of the other ways of "
      "writing it that --join reads back, chosen by SEED and the character's place (--vary 1 "
      "请让精神好: 讠青言上米青示申女子); the same SEED and text give the same output. A "
      "character whose entry is the user's own keeps it.",
      kSplit},
     [](RawOptions& raw, std::string value) { raw.vary = std::move(value); }},
    {{"--join", "", "", "",
      "reads split text back (讠青讠上 → 请让), taking the most likely reading of the whole text.",
      kJoin},
     [](RawOptions& raw, std::string) { raw.join = true; }},
    {{"--model", "", "FILE", "a path",
      "the join model to read with (or to choose with, for --one-per-word, or to take the other "
      "ways of writing splits from, for --vary); without it, the one "
      "installed with the program (or built beside it).",
      kSplit | kJoin},
     [](RawOptions& raw, std::string value) { raw.model = std::move(value); }},
    {{"--encoding", "", "NAME", "an encoding name",
      "reads the FILEs and word lists in the encoding NAME (UTF-8, UTF-16LE, UTF-16BE, "
      "GB18030, GBK or BIG5) instead of UTF-8 and writes UTF-8; without it, a byte-order mark "
      "of UTF-16 is read as one. A byte the encoding cannot read ends the run before anything "
      "is written.",
      kSplit | kJoin},
     [](RawOptions& raw, std::string value) { raw.encoding = std::move(value); }},
    {{"--file", "-f", "FILE", "a path", "a file to split or read back, after the TEXTs",
      kSplit | kJoin, true},
     [](RawOptions& raw, std::string value) { raw.files.push_back(std::move(value)); }},
    {{"--help", "-h", "", "", "prints this help and ends", kSplit | kJoin, false, true},
     [](RawOptions& raw, std::string) { raw.help = true; }},
    {{"--version", "", "", "", "prints the version and ends", kSplit | kJoin, false, true},
     [](RawOptions& raw, std::string) { raw.version = true; }},
    {{"--generate", "", "KIND", "man, bash, zsh or fish",
      "writes the manual page (man) or the completions of a shell (bash, zsh, fish) to "
      "standard output, as the packages install them, and ends",
      kSplit | kJoin, false, true},
     [](RawOptions& raw, std::string value) { raw.generate = std::move(value); }},
};

// The forms, for the manual page and the completions.
constexpr tool::ToolForm kForms[] = {{"zelk-split", kSplit, "[TEXT]..."},
                                     {"zelk-split --join", kJoin, "[TEXT]..."}};

// The manual page or the completions of a shell, the page's prose
// (packaging/zelk-split.1.in) built in.
std::string Generated(std::string_view kind) {
    return tool::Generated(kind,
                           {"zelk-split", kForms, ZELK_EMBEDDED_TEXT(zelk_manual_template), false},
                           tool::Infos(kOptions));
}

std::string Usage() {
    const std::vector<const tool::OptionInfo*> options = tool::Infos(kOptions);
    return "usage: " + tool::UsageLine(options, kSplit, "zelk-split", "[TEXT]...", 7) +
           "\n       " + tool::UsageLine(options, kJoin, "zelk-split --join", "[TEXT]...", 7) +
           "\n       " + tool::AloneLine(options, "zelk-split") +
           "\n"
           "\n"
           "Splits each TEXT (each result on a line of its own), then each FILE as it\n"
           "is (\"-\" is standard input); with neither, standard input.\n"
           "The database is the user's own, $USER_DATABASE, copied at the first use\n"
           "from the Zelk.dll that comes with the tools (installed or unpacked), even\n"
           "where the current folder holds another; tools with no Zelk.dll beside\n"
           "them (a build) use Zelk.dll in the current folder. --database PATH names\n"
           "any other.\n"
           "Each distinct character is looked up once and its piece remembered.\n"
           "\n" +
           tool::OptionList(options) + "\nSets (--with SET):\n" + tool::SetListing();
}

// What the tool is to do: the command line as given, checked, and what
// follows from it.
struct Options : RawOptions {
    std::vector<std::u16string> onlyWords;  // the words a split is limited to
    std::vector<std::u16string> keepWords;  // the words a split keeps whole
    std::vector<std::string> texts;
    std::vector<std::string> warnings;  // said on standard error before the work starts
    std::optional<std::uint32_t> varySeed;
    std::optional<base::Encoding> textEncoding;  // --encoding
};

// The seed of --vary: digits alone, at most 4294967295.
std::uint32_t VarySeed(const std::string& text) {
    std::uint64_t seed = 0;
    for (char digit : text) {
        if (digit < '0' || digit > '9' || (seed = seed * 10 + (digit - '0')) > 0xFFFFFFFFu)
            throw UsageFault("--vary takes a number from 0 to 4294967295, not '" + text + "'");
    }
    if (text.empty()) throw UsageFault("--vary takes a number from 0 to 4294967295");
    return static_cast<std::uint32_t>(seed);
}

// The words of --only or --keep given on the command line, added to words.
void AddGivenWords(const WordsGiven& given, std::string_view option,
                   std::vector<std::u16string>& words) {
    for (const std::string& word : given.words) {
        if (!base::IsValidUtf8(word))
            throw UsageFault(
                tool::FaultText(text::InputFault(text::FaultCode::OnlyNotUtf8), option));
        words.push_back(base::Utf8ToUtf16(word));
    }
}

// Checks what the options mean together and derives what the tool does.
// The engine judges the forms; a fault in them is a mistake in the command
// line, but for a split's separator that could not be read back: that split
// is written as asked, with a warning.
Options CheckOptions(RawOptions raw, tool::ReadArguments read) {
    Options options;
    static_cast<RawOptions&>(options) = std::move(raw);
    options.texts = std::move(read.operands);
    if (options.help || options.version || options.generate) return options;
    if (!read.mistakes.empty()) throw UsageFault(read.mistakes.front());
    AddGivenWords(options.only, "--only", options.onlyWords);
    AddGivenWords(options.keep, "--keep", options.keepWords);
    if (options.onePerWord && !options.only.Given())
        throw UsageFault("--one-per-word goes with --only");
    if (options.with) {
        if (!text::FindChosenSet(*options.with))
            throw UsageFault("unknown set " + *options.with + " (known: " + text::ChosenSetNames() +
                             ")");
        if (options.perChar)
            throw UsageFault("--per-char goes without --with: a set is composed in memory");
    }
    if (options.vary) {
        if (options.join) throw UsageFault("--vary goes with a split only");
        options.varySeed = VarySeed(*options.vary);
    }
    if (options.model && !options.join && !options.onePerWord && !options.vary)
        throw UsageFault("--model goes with --join, --one-per-word or --vary only");
    options.textEncoding = tool::EncodingOption(options.encoding);
    if (options.files.empty() && options.texts.empty()) options.files.push_back("-");
    const auto fromStandardInput = [](const std::vector<std::string>& paths) {
        return std::count(paths.begin(), paths.end(), "-");
    };
    if (fromStandardInput(options.files) + fromStandardInput(options.only.files) +
            fromStandardInput(options.keep.files) >
        1) {
        throw UsageFault(
            "standard input can be read once: give the text as arguments or with "
            "--file, or the word list as a file");
    }
    if (options.join && (options.mark || options.perChar || options.only.Given())) {
        throw UsageFault("--join goes with neither --mark, --per-char nor --only");
    }
    if (options.join && options.keep.Given()) throw UsageFault("--keep goes with a split only");
    try {
        if (options.mark) text::PieceFormat::CheckMark(base::AnsiToUtf16(*options.mark));
        if (options.separator && (options.join || !options.separator->empty()))
            text::PieceFormat::CheckReadBackSeparator(base::AnsiToUtf16(*options.separator));
    } catch (const text::InputFault& error) {
        if (options.join || error.code() == text::FaultCode::MarkWithoutPlaceholder)
            throw UsageFault(tool::FaultText(error));
        options.warnings.push_back("warning: text split with this separator cannot be read back (" +
                                   tool::FaultText(error) + ")");
    }
    return options;
}

Options ParseOptions(int argc, char** argv) {
    RawOptions raw;
    tool::ReadArguments read =
        tool::ReadOptions(kOptions, std::span(argv + 1, argv + argc), kSplit | kJoin, raw);
    return CheckOptions(std::move(raw), std::move(read));
}

// Reads the word lists of --only-file or --keep-file into words, then
// checks the words; the lines that can match nothing are named in the
// warnings.
void ReadWordLists(const WordsGiven& given, std::string_view option,
                   std::optional<base::Encoding> encoding, std::vector<std::u16string>& words,
                   std::vector<std::string>& warnings) {
    for (const std::string& path : given.files) {
        const std::string name = path == "-" ? "standard input" : path;
        try {
            text::WordList list = text::ParseWordList(tool::ReadWholeText(path, encoding), name);
            for (std::u16string& word : list.words) words.push_back(std::move(word));
            constexpr std::size_t kNamed = 5;
            for (std::size_t i = 0; i < list.skipped.size() && i < kNamed; ++i) {
                warnings.push_back("warning: " + tool::FaultText(list.skipped[i], option) +
                                   "; the line is skipped");
            }
            if (list.skipped.size() > kNamed) {
                warnings.push_back("warning: " + name + ": " +
                                   std::to_string(list.skipped.size() - kNamed) +
                                   " more lines skipped for the same reasons");
            }
        } catch (const text::InputFault& error) {
            throw UsageFault(tool::FaultText(error, option));
        }
    }
    try {
        if (given.Given()) text::CheckWords(words);
    } catch (const text::InputFault& error) {
        throw UsageFault(tool::FaultText(error, option));
    }
}

void ReadWordLists(Options& options) {
    ReadWordLists(options.only, "--only", options.textEncoding, options.onlyWords,
                  options.warnings);
    ReadWordLists(options.keep, "--keep", options.textEncoding, options.keepWords,
                  options.warnings);
}

std::optional<std::u16string> Utf16(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return base::AnsiToUtf16(*text);
}

// Bytes of the text that are no UTF-8 (a file in another encoding) are
// nobody's characters: they come out as they went in.
constexpr base::InvalidBytes kInvalidBytes = base::InvalidBytes::Escaped;
constexpr std::string_view kInvalidBytesPassed = "such bytes are written out as they are";

// The split the options ask for.
session::SplitRequest SplitRequestOf(const Options& options) {
    session::SplitRequest request;
    request.set = options.with.value_or("");
    if (options.only.Given()) request.only = session::ChooseWords(options.onlyWords);
    if (options.keep.Given()) request.keep = session::ChooseWords(options.keepWords);
    request.onePerWord = options.onePerWord;
    request.keepMarkup = options.keepMarkup;
    request.seed = options.varySeed;
    request.separator = Utf16(options.separator);
    request.mark = Utf16(options.mark);
    request.everyOccurrence = options.perChar;
    return request;
}

// What zelk-split does with its texts, through the session: split them, or
// read them back, each text after the one before.
class TextProcessor {
  public:
    TextProcessor(session::DictionarySession& session, const Options& options,
                  tool::OutputThread& output)
        : output_(output), separator_(options.separator.value_or("")) {
        if (options.join) {
            join_ = session.StartJoin({.set = options.with.value_or(""),
                                       .separator = Utf16(options.separator).value_or(u""),
                                       .keepMarkup = options.keepMarkup});
        } else {
            // Written in parts as it is made: memory stays bounded whatever
            // the form.
            split_ = session.StartSplit(
                SplitRequestOf(options),
                {[this](std::u16string_view written) { output_.Write(written); }, kOutputPart});
        }
    }

    // A new text begins: nothing stands before it.
    void Start() {
        if (started_) split_ ? split_->NextText() : join_->NextText();
        started_ = true;
    }
    // The next part of the text (whole characters).
    void Take(std::u16string_view text) {
        if (join_) return output_.Write(join_->Push(text));
        split_->Push(text);
        if (split_->SawAmbiguousSeparator() && !reported_) {
            reported_ = true;
            std::cerr << "zelk-split: the text holds the separator '" << separator_
                      << "' between Chinese characters itself; a reading back with --join "
                         "--separator takes it for one the split wrote and drops it there\n";
        }
    }
    // The text has ended.
    void End() {
        if (join_) return output_.Write(join_->Finish());
        split_->Finish();
    }
    // Every text has ended.
    void Close() {
        const std::uint64_t whole = split_ ? split_->WholeOccurrences() : 0;
        if (whole > 0) {
            std::cerr << "zelk-split: warning: " << whole
                      << (whole == 1 ? " occurrence" : " occurrences")
                      << " of listed words left whole: no character of the word has an entry\n";
        }
    }

  private:
    static constexpr std::size_t kOutputPart = 1 << 16;  // code units

    tool::OutputThread& output_;
    std::unique_ptr<session::SplitRun> split_;
    std::unique_ptr<session::JoinRun> join_;
    std::string separator_;
    bool started_ = false;
    bool reported_ = false;
};

// What the session needs besides the database, read while the database
// opens, whose key derivation keeps one processor busy for most of a short
// run: the shipped sets when a set for the run (--with) or a varied split
// (which keeps the user's own entries as they are) needs them, and the join
// model when --join, --one-per-word or --vary does.
struct Prepared {
    text::ShippedSets sets;
    std::optional<zelk::join::CharacterModel> model;
};

Prepared Prepare(const Options& options) {
    Prepared prepared;
    prepared.sets = tool::RunSets(options.with.value_or(""), options.varySeed.has_value());
    if (options.join || options.onePerWord || options.varySeed)
        prepared.model = tool::LoadJoinModel(options.model);
    return prepared;
}

// Reads what Prepare reads on a second thread and then, for a reading back
// (or one character per word) with the user's dictionary alone, makes the
// joiner of a new database's entries, which the database most likely holds:
// the session takes it when the database's entries are those.
class Preparation {
  public:
    explicit Preparation(const Options& options) {
        // A plain split needs nothing more: no thread is started for it.
        if (!(options.join || options.onePerWord || options.varySeed || options.with)) {
            prepared_.set_value({});
            return;
        }
        makesJoiner_ = (options.join || options.onePerWord) && !options.with;
        ahead_ = std::async(std::launch::async, [this, &options] {
            std::optional<zelk::join::CharacterModel> model;
            try {
                Prepared prepared = Prepare(options);
                if (makesJoiner_) model = prepared.model;
                prepared_.set_value(std::move(prepared));
            } catch (...) {
                prepared_.set_exception(std::current_exception());
            }
            return model ? MadeAhead(*model) : Offer{};
        });
    }

    // What Prepare read; its fault is raised here, after any of the database.
    Prepared Take() { return preparing_.get(); }

    // Offers the joiner made ahead, once the database's entries, which the
    // session compares with its own, have been read meanwhile.
    void OfferJoiner(session::DictionarySession& session) {
        if (!makesJoiner_) return;
        session.Entries();
        Offer offer = ahead_.get();
        if (offer.joiner) session.OfferJoiner(std::move(offer.joiner), std::move(offer.from));
    }

  private:
    struct Offer {
        std::shared_ptr<const zelk::join::Joiner> joiner;
        std::shared_ptr<const std::vector<base::DictionaryEntry>> from;
    };
    static Offer MadeAhead(const zelk::join::CharacterModel& model) {
        auto from = std::make_shared<const std::vector<base::DictionaryEntry>>(
            text::ParseDictionaryTsv(ZELK_EMBEDDED_TEXT(zelk_new_database), "new-database.tsv"));
        return {std::make_shared<const zelk::join::Joiner>(*from, model), from};
    }

    bool makesJoiner_ = false;
    std::promise<Prepared> prepared_;
    std::future<Prepared> preparing_ = prepared_.get_future();
    std::future<Offer> ahead_;  // last: waited for before the promise goes
};

int Main(int argc, char** argv) {
    Options options = ParseOptions(argc, argv);
    if (options.help) return tool::PrintToStandardOutput(tool::HelpText(Usage()));
    if (options.version) return tool::PrintToStandardOutput(tool::VersionText());
    if (options.generate) return tool::PrintToStandardOutput(Generated(*options.generate));
    ReadWordLists(options);
    // A named encoding is read whole before anything is written: a byte it
    // cannot read ends the run with nothing written.
    std::vector<std::string> decoded;
    if (options.textEncoding) {
        for (const std::string& path : options.files)
            decoded.push_back(tool::ReadWholeText(path, options.textEncoding));
    }
    if (options.database.empty()) options.database = tool::DefaultDatabase(true);
    for (const std::string& warning : options.warnings)
        std::cerr << "zelk-split: " << warning << "\n";
    // A fault of the database comes first, as when the two were read in turn.
    Preparation preparation(options);
    db::TADOConnection connection(db::BuildConnectionString(options.database));
    connection.Open();
    db::TADOQuery cursor("ADOQuery1", connection);
    Prepared prepared = preparation.Take();
    session::DictionarySession session(std::move(prepared.sets));
    session.UseStore(std::make_shared<lookup::DatabaseDictionary>(cursor));
    if (prepared.model) session.SetModel(std::move(*prepared.model));
    preparation.OfferJoiner(session);
    // Converted and written on a second thread while the split goes on.
    tool::OutputThread output(stdout, "standard output", kInvalidBytes);
    auto processor = std::make_unique<TextProcessor>(session, options, output);
    for (std::size_t i = 0; i < options.texts.size(); ++i) {
        std::u16string text;
        bool reported = false;
        tool::ReportInvalidByte(base::AppendUtf8AsUtf16(options.texts[i], text, kInvalidBytes),
                                "argument " + std::to_string(i + 1), 0, reported,
                                kInvalidBytesPassed);
        processor->Start();
        processor->Take(text);
        processor->End();
        output.Write(u"\n");
    }
    for (std::size_t i = 0; i < options.files.size(); ++i) {
        processor->Start();
        if (options.textEncoding) {
            processor->Take(base::Utf8ToUtf16(decoded[i], kInvalidBytes));
            decoded[i] = {};
        } else {
            tool::ReadInputAsUtf16(
                options.files[i], [&](std::u16string_view text) { processor->Take(text); },
                kInvalidBytes, kInvalidBytesPassed);
        }
        processor->End();
    }
    processor->Close();
    output.Finish();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return tool::RunTool("zelk-split", Main, argc, argv);
}
