/*
 * Serves the dictionary sets compiled into the program. SetTsv finds a set's raw text among the
 * embedded sets by exact name, and SetEntries parses that text. BuiltinSets collects every
 * embedded set, parsed. DefaultDictionaryEntries joins only the base sets.
 */
#include "builtin/DefaultDictionary.h"

#include <stdexcept>
#include <string>

#include "platform/EmbeddedFile.h"
#include "text/DictionaryTsv.h"
#include "text/SetManifest.h"

// The sets' files, embedded with EmbeddedFile.h's macro (written by the build).
#include "BuiltinSetFiles.inc"

namespace zelk::builtin {

std::string_view SetTsv(std::string_view name) {
    for (const EmbeddedSet& set : kEmbeddedSets) {
        if (set.name == name) return {set.begin, static_cast<std::size_t>(set.end - set.begin)};
    }
    throw std::invalid_argument("no dictionary set built in named " + std::string(name));
}

std::vector<base::DictionaryEntry> SetEntries(std::string_view name) {
    return text::ParseDictionaryTsv(SetTsv(name), text::FindSet(name)->file);
}

text::ShippedSets BuiltinSets() {
    text::ShippedSets sets;
    // Each embedded set is parsed here and stored under its own name.
    for (const EmbeddedSet& set : kEmbeddedSets) sets.Put(set.name, SetEntries(set.name));
    return sets;
}

std::vector<base::DictionaryEntry> DefaultDictionaryEntries() {
    std::vector<base::DictionaryEntry> entries;
    for (const text::SetDescription& set : text::SetManifest()) {
        // Only sets of the Base role enter. They come in manifest order, each set's entries after
        // the previous set's.
        if (set.role != text::SetRole::Base) continue;
        std::vector<base::DictionaryEntry> more = SetEntries(set.name);
        entries.insert(entries.end(), more.begin(), more.end());
    }
    return entries;
}

}  // namespace zelk::builtin
