/*
 * Runs a tool's body with its faults mapped to exit statuses, and builds the texts the tools
 * share. RunTool warns once for each argument holding a lone surrogate, then turns a UsageFault
 * into status 2 with a pointer to --help and any other exception into status 1. The other
 * functions format the version, help and count texts and choose the default database path.
 */
#include "tools/ToolRun.h"

#include <filesystem>
#include <iostream>

#include "database/ConnectionSettings.h"
#include "database/UserDatabase.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/Processes.h"
#include "tools/FaultTexts.h"
#include "tools/OutputFiles.h"
#include "tools/ToolStreams.h"

namespace zelk::tool {

int PrintToStandardOutput(std::string_view text) {
    WriteAll(stdout, text, "standard output");
    // Finished before returning, so a failure that shows only when output is flushed still raises
    // inside RunTool.
    FinishOutput(stdout, "standard output");
    return 0;
}

std::string VersionText() {
    return std::string(ToolName()) + " " + ZELK_VERSION + "\n";
}

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

std::string HelpText(std::string_view text) {
    std::string help(text);
    constexpr std::string_view kPlaceholder = "$USER_DATABASE";
    // Only the first "$USER_DATABASE" is replaced.
    if (const auto at = help.find(kPlaceholder); at != std::string::npos)
        help.replace(at, kPlaceholder.size(), platform::UserDatabaseText());
    return help;
}

std::string DefaultDatabase(bool provision) {
    const std::optional<std::filesystem::path> shipped =
        db::ShippedDatabase(platform::ExecutableDirectory());
    // With no shipped database beside the executable, the bare file name, which resolves in the
    // current directory; without provision, the user's path is returned even when no file is there
    // yet.
    if (!shipped) return std::string(db::kDatabaseFileName);
    if (provision) return platform::PathText(db::ProvisionUserDatabase(*shipped).path);
    return platform::PathText(platform::UserDataDirectory() / db::kDatabaseFileName);
}

int RunTool(std::string_view toolName, int (*body)(int, char**), int argc, char** argv) {
    PrepareToolStreams(toolName);
    for (const int argument : platform::ArgumentsWithLoneSurrogates()) {
        std::cerr << toolName << ": warning: argument " << argument
                  << " holds a lone surrogate, which no text can carry; it is read as U+FFFD\n";
    }
    try {
        return body(argc, argv);
    } catch (const UsageFault& error) {
        std::cerr << toolName << ": " << error.what() << "\nTry '" << toolName
                  << " --help' for more information.\n";
        return 2;
    } catch (const std::exception& error) {
        std::cerr << toolName << ": " << FaultTextOf(error) << "\n";
        return 1;
    }
}

}  // namespace zelk::tool
