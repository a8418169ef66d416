/*
 * Supplies the shipped sets a tool run needs and the sets a user may choose. NamedSetEntries reads
 * a set from its file installed beside the executable when that is a regular file, and otherwise
 * takes the copy built into the tool. RunSets starts from the built-in sets and puts the chosen
 * one, as NamedSetEntries reads it, in their place. ChosenSets keeps the manifest's sets of the
 * Chosen role, and SetListing formats them for help text.
 */
#include "tools/SetFiles.h"

#include <filesystem>
#include <string>

#include "builtin/DefaultDictionary.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "text/DictionaryTsv.h"
#include "text/SetManifest.h"
#include "tools/InputFiles.h"

namespace zelk::tool {

std::vector<base::DictionaryEntry> NamedSetEntries(std::string_view name) {
    const std::string installed = platform::PathText(platform::InstalledDataPath(
        platform::ExecutableDirectory(), std::string(text::FindSet(name)->file)));
    std::error_code error;
    // An error while checking counts as no file, so the built-in copy is used.
    if (std::filesystem::is_regular_file(platform::PathFromUtf8(installed), error)) {
        return text::ParseDictionaryTsv(ReadWholeFile(installed), installed);
    }
    return builtin::SetEntries(name);
}

text::ShippedSets RunSets(std::string_view chosen, bool varies) {
    text::ShippedSets sets;
    if (chosen.empty() && !varies) return sets;
    sets = builtin::BuiltinSets();
    if (!chosen.empty() && text::FindChosenSet(chosen)) sets.Put(chosen, NamedSetEntries(chosen));
    return sets;
}

std::vector<std::pair<std::string_view, std::string_view>> ChosenSets() {
    std::vector<std::pair<std::string_view, std::string_view>> sets;
    for (const text::SetDescription& set : text::SetManifest())
        if (set.role == text::SetRole::Chosen) sets.emplace_back(set.name, set.english);
    return sets;
}

std::string SetListing() {
    std::string list;
    for (const auto& [name, english] : ChosenSets())
        list += "  " + std::string(name) + "  " + std::string(english) + "\n";
    return list;
}

}  // namespace zelk::tool
