/*
 * Turns each SystemFaultCode into its English template and its name through one constant table,
 * and fills a template's {file} and numbered placeholders with the values a fault carries.
 * SystemFaultTemplate and SystemFaultName both find a code's row through TextOf, and each falls
 * back to a fixed text when no row is found. The SystemFault constructor chains these: it takes
 * the code's template, fills it with Filled and gives the result to std::runtime_error as what().
 * It also keeps the code, file and values for callers that word the fault themselves.
 */
#include "platform/SystemFault.h"

#include <algorithm>

#include "platform/CodeTable.h"

namespace zelk::platform {

namespace {

struct CodeText {
    SystemFaultCode code;
    // Spelled exactly as the enumerator; SystemFaultName hands it out.
    const char* name;
    // The English, with {file} and {1} to {9} where Filled puts the fault's file and values.
    const char* english;
};

using Code = SystemFaultCode;

// One row per code, in the enumeration's order. The numbered placeholders of a row match the
// values its code's comment lists; for example, ByteNotInEncoding takes the byte, the offset and
// the encoding as {1}, {2} and {3}.
constexpr CodeText kCodeTexts[] = {
    {Code::StandardInputClosed, "StandardInputClosed", "cannot read standard input: it is closed"},
    {Code::StandardOutputClosed, "StandardOutputClosed",
     "cannot write standard output: it is closed"},
    {Code::NotOpened, "NotOpened", "cannot open {file}: {1}"},
    {Code::NotRead, "NotRead", "cannot read {file}: {1}"},
    {Code::DeviceNotRead, "DeviceNotRead", "cannot read {file}: it is a device, not a file"},
    {Code::FifoWithoutWriter, "FifoWithoutWriter",
     "cannot read {file}: it is a FIFO that nothing writes to"},
    {Code::TooLarge, "TooLarge",
     "{file} is larger than {1} MiB, more than any dictionary or word list; nothing was read"},
    {Code::ByteNotInEncoding, "ByteNotInEncoding",
     "{file}: the byte {1} at offset {2} is no {3} text; nothing was written"},
    {Code::NotWritten, "NotWritten", "cannot write {file}: {1}"},
    {Code::NotCreated, "NotCreated", "cannot create {file}: {1}"},
    {Code::NotReplaced, "NotReplaced", "cannot replace {file}: {1}"},
    {Code::Unreachable, "Unreachable", "cannot reach {file}: {1}"},
    {Code::WriteToFolder, "WriteToFolder", "{file} is a folder; nothing was written."},
    {Code::WriteToFifo, "WriteToFifo",
     "{file} is a FIFO (a pipe), not a file; nothing was written."},
    {Code::WriteToSocket, "WriteToSocket", "{file} is a socket, not a file; nothing was written."},
    {Code::WriteToDevice, "WriteToDevice", "{file} is a device, not a file; nothing was written."},
    {Code::ExportOverDatabase, "ExportOverDatabase",
     "{file} is the database being exported; nothing was written."},
    {Code::ExportOverNonText, "ExportOverNonText",
     "{file} exists and is not a text file (it may be a database); nothing was written."},
    {Code::ImportWouldEmpty, "ImportWouldEmpty",
     "{file} holds no entries, and replacing the dictionary with them would leave it empty; "
     "nothing was changed."},
    {Code::ModelMissing, "ModelMissing", "the join model is missing (looked for {1})"},
    {Code::NoDataFolder, "NoDataFolder", "There is no folder to keep the dictionary in: set {1}."},
    {Code::OwnFolderUnknown, "OwnFolderUnknown", "Cannot find the program's own folder: {1}"},
    {Code::ConversionNotStarted, "ConversionNotStarted",
     "Code page conversion from {1} to {2} could not start: {3}"},
    {Code::ConversionFailed, "ConversionFailed", "Code page conversion failed"},
    {Code::AlreadyExists, "AlreadyExists", "{file} already exists; it was left as it is."},
    {Code::CreateOverFolder, "CreateOverFolder", "{file} is a folder; nothing was created."},
    {Code::DatabaseNotPlaced, "DatabaseNotPlaced", "Cannot create {file}: {1}."},
    {Code::DatabaseNotReplaced, "DatabaseNotReplaced", "Cannot replace {file}: {1}."},
    {Code::DatabaseHeldOpen, "DatabaseHeldOpen",
     "Cannot replace {file}: {1}; a program that has it open (the window) keeps it. Close that "
     "program and try again."},
    {Code::FolderNotCreated, "FolderNotCreated", "Cannot create the folder {file}: {1}."},
    {Code::DefaultNotCopied, "DefaultNotCopied",
     "Cannot copy the default dictionary {file} to {1}: {2}."},
    {Code::DefaultNotPlaced, "DefaultNotPlaced",
     "Cannot put the default dictionary in place as {file}: {1}."},
    {Code::DatabaseNotCreated, "DatabaseNotCreated", "Could not create file {file}."},
    {Code::DatabaseNotBuilt, "DatabaseNotBuilt", "Cannot create {file}: {1}"},
    {Code::DatabaseBeingWritten, "DatabaseBeingWritten",
     "{file} is being written by another process; it was left as it is. Try again when that has "
     "finished."},
    {Code::DatabaseNotFound, "DatabaseNotFound", "Could not find file {file}."},
    {Code::DatabaseIsFolder, "DatabaseIsFolder", "{file} is a folder, not a database file."},
    {Code::DatabaseIsFifo, "DatabaseIsFifo", "{file} is a FIFO (a pipe), not a database file."},
    {Code::DatabaseIsSocket, "DatabaseIsSocket", "{file} is a socket, not a database file."},
    {Code::DatabaseIsDevice, "DatabaseIsDevice", "{file} is a device, not a database file."},
    {Code::DatabaseUnprotected, "DatabaseUnprotected",
     "Not a valid password: the database {file} is not protected with the program's password."},
    {Code::DatabaseOfSqlcipher4, "DatabaseOfSqlcipher4",
     "The database {file} was written with SQLCipher 4's default settings, which this program "
     "does not use (it keeps SQLCipher 3's). Convert it with SQLCipher 4: open it with its "
     "password and PRAGMA cipher_compatibility = 4, ATTACH a new file with the same KEY, run "
     "PRAGMA new.cipher_compatibility = 3 and SELECT sqlcipher_export('new'), then use the new "
     "file."},
    {Code::WrongPassword, "WrongPassword", "Not a valid password for the database {file}."},
    {Code::UnrecognizedFormat, "UnrecognizedFormat", "Unrecognized database format {file}."},
    {Code::DatabaseNotOpened, "DatabaseNotOpened", "Could not open file {file}."},
    {Code::DatabaseNotOpenedBecause, "DatabaseNotOpenedBecause",
     "Could not open file {file}: {1}."},
    {Code::DatabaseUnreachable, "DatabaseUnreachable", "Cannot open {file}: {1}."},
    {Code::NoDatabaseNamed, "NoDatabaseNamed", "The connection names no database file."},
    {Code::DatabaseMoved, "DatabaseMoved",
     "The database file {file} was moved or replaced while it was open; the change was not "
     "written. The next try uses the file now there."},
    {Code::DatabaseReadOnly, "DatabaseReadOnly", "Cannot update. Database or object is read-only."},
    {Code::DatabaseInUse, "DatabaseInUse",
     "The database file {file} is in use by another process."},
    {Code::DiskFull, "DiskFull", "The disk is full: the change could not be written."},
    {Code::NotADatabase, "NotADatabase", "Not a valid password, or the file is not a database."},
    {Code::DatabaseDamaged, "DatabaseDamaged",
     "The database file {file} is damaged (database disk image is malformed); restore it from a "
     "backup."},
    {Code::DatabaseNoAnswer, "DatabaseNoAnswer",
     "The database file {file} gave no answer within {1} seconds, and the command was stopped: a "
     "table of it may be a view that does not end."},
    {Code::DatabaseIoError, "DatabaseIoError", "Disk I/O error on the database file {file}."},
    {Code::DatabaseIoErrorBecause, "DatabaseIoErrorBecause",
     "Disk I/O error on the database file {file}: {1}."},
    {Code::JournalNotCreated, "JournalNotCreated",
     "Cannot update the database: the folder {file} does not allow the journal file to be "
     "created beside the database file."},
    {Code::DatabaseEngine, "DatabaseEngine", "{1}"},
    {Code::DatabaseEngineAt, "DatabaseEngineAt", "{1} ({file})"},
};

// The build stops unless RowsInCodeOrder accepts the table against kSystemFaultCodeCount, so a
// code added to the enumeration also needs its row at the matching place.
static_assert(platform::RowsInCodeOrder(kCodeTexts, kSystemFaultCodeCount),
              "one entry for each code, in the order of the codes");

// A null result from RowOfCode is what the two lookups below turn into their fallbacks.
const CodeText* TextOf(SystemFaultCode code) {
    return platform::RowOfCode(kCodeTexts, code);
}

}  // namespace

const char* SystemFaultTemplate(SystemFaultCode code) {
    const CodeText* text = TextOf(code);
    // Without a row the template is "{1}", so the first value alone becomes the message, or an
    // empty message when there are no values.
    return text ? text->english : "{1}";
}

const char* SystemFaultName(SystemFaultCode code) {
    const CodeText* text = TextOf(code);
    return text ? text->name : "Unknown";
}

// Copies pattern left to right, putting the file and values in place of each complete braced
// group. Example: pattern "cannot open {file}: {1}", file "\"a.txt\"" and values {"No such file or
// directory"} give: cannot open "a.txt": No such file or directory.
std::string Filled(std::string_view pattern, const std::string& file,
                   const std::vector<std::string>& values) {
    std::string filled;
    // Room for the pattern and the file; the values still grow the string as needed.
    filled.reserve(pattern.size() + file.size());
    std::size_t at = 0;
    while (at < pattern.size()) {
        // The next '{' from at, then the first '}' after it; no '}' is searched for when no '{' is
        // left.
        const std::size_t open = pattern.find('{', at);
        const std::size_t close =
            open == std::string_view::npos ? open : pattern.find('}', open + 1);
        // Stops when no complete group remains. An unmatched '{' and all text after it are copied
        // as they are by the final append.
        if (close == std::string_view::npos) break;
        filled.append(pattern.substr(at, open - at));
        // The text between the braces, such as "file" or "2".
        const std::string_view name = pattern.substr(open + 1, close - open - 1);
        if (name == "file") {
            filled += file;
        } else if (name.size() == 1 && name[0] >= '1' && name[0] <= '9') {
            // '1' names values[0]. A number past the end of values, such as {3} with two values,
            // puts nothing in.
            const std::size_t index = static_cast<std::size_t>(name[0] - '1');
            if (index < values.size()) filled += values[index];
        } else {
            // Braced text that is neither "file" nor a single digit from 1 to 9, such as {0}, {10}
            // or {x}, is kept with its braces.
            filled.append(pattern.substr(open, close - open + 1));  // no placeholder
        }
        // Resumes after the '}'. at never passes pattern.size(), since close is an index inside
        // the pattern.
        at = close + 1;
    }
    // Copies the text after the last group, or from the unmatched '{' where the loop stopped;
    // std::min keeps substr's start within range.
    filled.append(pattern.substr(std::min(at, pattern.size())));
    return filled;
}

// The base class is built before the members, so Filled reads file and values before they are
// moved into file_ and values_. what() therefore holds the filled English from construction on.
SystemFault::SystemFault(SystemFaultCode code, std::string file, std::vector<std::string> values)
    : std::runtime_error(Filled(SystemFaultTemplate(code), file, values)),
      code_(code),
      file_(std::move(file)),
      values_(std::move(values)) {}

}  // namespace zelk::platform
