/*
 * Looks sets up by name with a linear scan of the manifest, and joins the names of the Chosen ones
 * in manifest order.
 */
#include "text/SetManifest.h"

namespace zelk::text {

const SetDescription* FindSet(std::string_view name) {
    for (const SetDescription& set : SetManifest())
        if (set.name == name) return &set;
    return nullptr;
}

const SetDescription* FindChosenSet(std::string_view name) {
    const SetDescription* set = FindSet(name);
    // A set that exists but is not Chosen gives nullptr as well.
    return set && set->role == SetRole::Chosen ? set : nullptr;
}

std::string ChosenSetNames() {
    std::string names;
    for (const SetDescription& set : SetManifest()) {
        if (set.role != SetRole::Chosen) continue;
        if (!names.empty()) names += ", ";
        names += set.name;
    }
    return names;
}

}  // namespace zelk::text
