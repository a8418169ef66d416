#pragma once

#include <span>
#include <string>
#include <string_view>

namespace zelk::text {

// How a shipped set takes part in the dictionary.
enum class SetRole {
    Base,          // always, in the manifest's order, each replacing the entries of its keys
    Chosen,        // one at a time, at the user's choice, filling in keys without an entry
    Alternatives,  // no entries: the other ways of writing splits, for varied splits
};

// One shipped set, as data/sets.tsv declares it.
struct SetDescription {
    std::string_view name;  // how the tools, the page and stored choices name it
    std::string_view file;  // its file in data/, installed under the same name
    SetRole role;
    bool page;  // whether the page loads it
    std::string_view chinese;
    std::string_view english;
};

// Every set, in the order they compose.
std::span<const SetDescription> SetManifest();
// The set of that name, or nullptr.
const SetDescription* FindSet(std::string_view name);
// The set of that name when a user may choose it, or nullptr.
const SetDescription* FindChosenSet(std::string_view name);
// The names of the sets a user may choose, joined with ", ".
std::string ChosenSetNames();

}  // namespace zelk::text
