/*
 * Turns zelk-clip's command line into ClipOptions, turns those into the engine's split or join
 * request, and writes the help text. One option table drives both the parsing and the help.
 * ParseClipOptions passes the table to the tool readers, which run the setter of each matching
 * entry, and then it checks the combinations the table cannot express. ClipUsage lists the same
 * entries. Split and Join are used only after parsing, and Split takes the seed that the run
 * draws.
 */
#include "clip/ClipOptions.h"

#include "base/Unicode.h"
#include "tools/OptionTable.h"
#include "tools/SetFiles.h"
#include "tools/ToolRun.h"

namespace zelk::clip {

namespace {

using Option = tool::Option<ClipOptions>;
// Each entry pairs what the help prints for an option (its long and short names, the value's name
// and a description) with the setter that records it in ClipOptions.
const Option kOptions[] = {
    {{"--join", "-j", "", "", "reads the split text on the clipboard back instead"},
     [](ClipOptions& options, std::string) { options.join = true; }},
    {{"--with", "", "SET", "a set name",
      "splits with a shipped set too, for the characters the default leaves whole (the sets "
      "are listed below); a reading back names the set the text was split with"},
     [](ClipOptions& options, std::string value) { options.set = std::move(value); }},
    {{"--vary", "", "", "",
      "writes each split character one of its ways that --join reads back, chosen anew at "
      "each run"},
     [](ClipOptions& options, std::string) { options.vary = true; }},
    {{"--separator", "-s", "TEXT", "a text",
      "writes TEXT between the pieces of split characters (a reading back names the one the "
      "text was written with)"},
     [](ClipOptions& options, std::string value) { options.separator = std::move(value); }},
    {{"--database", "-d", "PATH", "a path", "the database to use instead of the user's own"},
     [](ClipOptions& options, std::string value) { options.database = std::move(value); }},
    {{"--help", "-h", "", "", "prints this help and ends", ~0u, false, true},
     [](ClipOptions& options, std::string) { options.help = true; }},
    {{"--version", "", "", "", "prints the version and ends", ~0u, false, true},
     [](ClipOptions& options, std::string) { options.version = true; }},
};

}  // namespace

// Markup is always kept, because the result is meant to be pasted again. The seed is set only with
// --vary, so a plain split leaves the request's own default in place.
session::SplitRequest ClipOptions::Split(std::uint32_t seed) const {
    session::SplitRequest request;
    request.set = set;
    request.keepMarkup = true;
    if (vary) request.seed = seed;
    // This conversion relies on ParseClipOptions having rejected a separator that is not valid
    // UTF-8.
    if (separator) request.separator = base::Utf8ToUtf16(*separator);
    return request;
}

// The set and separator mirror the split's, so a reading back uses the same options the text was
// written with; with no --separator the separator is empty.
session::JoinRequest ClipOptions::Join() const {
    return {set, separator ? base::Utf8ToUtf16(*separator) : std::u16string(), true};
}

ClipOptions ParseClipOptions(std::span<char* const> arguments) {
    ClipOptions options;
    const tool::ReadArguments read = tool::ReadOptions(kOptions, arguments, 1, options);
    // Help and version return before mistakes are checked, so "zelk-clip --help --bogus" still
    // shows the help.
    if (options.help || options.version) return options;
    if (!read.mistakes.empty()) throw tool::UsageFault(read.mistakes.front());
    // Any operand is a mistake, because the text comes only from the clipboard.
    if (!read.operands.empty())
        throw tool::UsageFault("zelk-clip takes its text from the clipboard, not '" +
                               read.operands.front() + "'");
    // A reading back has no seed to vary, so --join together with --vary is refused here rather
    // than ignored.
    if (options.join && options.vary) throw tool::UsageFault("--vary goes with a split only");
    if (options.separator && !base::IsValidUtf8(*options.separator))
        throw tool::UsageFault("the separator is not valid UTF-8");
    return options;
}

// The usage is built from the same table as the parser, so a new option appears in the help
// without further changes.
std::string ClipUsage() {
    const auto infos = tool::Infos(kOptions);
    return "Usage: " + tool::UsageLine(infos, 1, "zelk-clip", "", 7) + "\n       " +
           tool::AloneLine(infos, "zelk-clip") +
           "\n\nSplits the text on the clipboard and puts the split back, markup (links,\n"
           "@mentions, #topics#, [emoji]) kept as zelk-split --keep-markup keeps it, so that\n"
           "a post is copied, split with one key, and pasted. An empty clipboard, or text\n"
           "with nothing to split, is left as it is. What goes wrong is said in a\n"
           "notification (Linux) or a message box (Windows). The dictionary is the user's\n"
           "own, $USER_DATABASE, unless --database names another.\n\n" +
           tool::OptionList(infos) + "\nSets (--with SET):\n" + tool::SetListing();
}

}  // namespace zelk::clip
