#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zelk::platform {

// The faults of the system around the program: its files and folders, the
// conversions it asks of the system and the database engine. Each way into
// the program words them in its own language from the code and the values;
// what() is the English, which names no command line.
enum class SystemFaultCode {
    // Files the tools read and write:
    StandardInputClosed,
    StandardOutputClosed,
    NotOpened,  // {1} the system's reason
    NotRead,
    DeviceNotRead,
    FifoWithoutWriter,
    TooLarge,           // {1} the bound in MiB
    ByteNotInEncoding,  // {1} the byte, {2} its offset, {3} the encoding
    NotWritten,
    NotCreated,
    NotReplaced,
    Unreachable,  // a path of links that ends nowhere
    WriteToFolder,
    WriteToFifo,
    WriteToSocket,
    WriteToDevice,
    ExportOverDatabase,  // the file is the database being read
    ExportOverNonText,   // an existing file that may be a database
    ImportWouldEmpty,    // a file without entries to replace the dictionary with
    ModelMissing,        // {1} the files looked for
    // Folders and conversions:
    NoDataFolder,          // {1} the variables that name one
    OwnFolderUnknown,      // the program's own folder
    ConversionNotStarted,  // {1} from, {2} to, {3} the reason
    ConversionFailed,
    // Making a database file:
    AlreadyExists,
    CreateOverFolder,
    DatabaseNotPlaced,
    DatabaseNotReplaced,
    DatabaseHeldOpen,  // replaced by no system while the window has it open
    FolderNotCreated,
    DefaultNotCopied,  // {1} the folder, {2} the reason
    DefaultNotPlaced,
    DatabaseNotCreated,
    DatabaseNotBuilt,  // {1} the engine's fault
    DatabaseBeingWritten,
    // Opening and using a database file:
    DatabaseNotFound,
    DatabaseIsFolder,
    DatabaseIsFifo,
    DatabaseIsSocket,
    DatabaseIsDevice,
    DatabaseUnprotected,  // an SQLite file without the program's password
    DatabaseOfSqlcipher4,
    WrongPassword,
    UnrecognizedFormat,
    DatabaseNotOpened,
    DatabaseNotOpenedBecause,
    DatabaseUnreachable,
    NoDatabaseNamed,
    DatabaseMoved,
    DatabaseReadOnly,
    DatabaseInUse,
    DiskFull,
    NotADatabase,
    DatabaseDamaged,
    DatabaseNoAnswer,  // {1} the seconds it was given
    DatabaseIoError,
    DatabaseIoErrorBecause,
    JournalNotCreated,  // the file is the folder
    DatabaseEngine,     // {1} the engine's own text
    DatabaseEngineAt,   // {1} the engine's own text, of the file
};
inline constexpr int kSystemFaultCodeCount =
    static_cast<int>(SystemFaultCode::DatabaseEngineAt) + 1;

class SystemFault : public std::runtime_error {
  public:
    // file: the file or folder as messages name it (quoted, or "standard
    // input"); values: the rest, in the order the code's comment gives.
    SystemFault(SystemFaultCode code, std::string file = {}, std::vector<std::string> values = {});

    SystemFaultCode code() const { return code_; }
    const std::string& file() const { return file_; }
    const std::vector<std::string>& values() const { return values_; }

  private:
    SystemFaultCode code_;
    std::string file_;
    std::vector<std::string> values_;
};

// The code's English, with {file} and {1}, {2}, … where the values go.
const char* SystemFaultTemplate(SystemFaultCode code);
// A template with its values put in.
std::string Filled(std::string_view pattern, const std::string& file,
                   const std::vector<std::string>& values);
// The code's name ("NotRead"), by which other languages word it.
const char* SystemFaultName(SystemFaultCode code);

}  // namespace zelk::platform
