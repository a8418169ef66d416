/*
 * Composes the dictionary a session splits with: the base sets, then a chosen set that only fills
 * keys still missing, then the user's entries over all. ShippedSplits indexes the
 * character-and-split pairs of every shipped set except the alternatives sets.
 */
#include "text/DictionaryComposition.h"

#include <algorithm>
#include <stdexcept>

#include "base/Unicode.h"

namespace zelk::text {

using base::DictionaryEntry;

void ShippedSets::Put(std::string_view name, std::vector<DictionaryEntry> entries) {
    const SetDescription* description = FindSet(name);
    if (!description) throw std::invalid_argument("no dictionary set " + std::string(name));
    // Sets are kept ordered by the address of their description, so a set put twice is found at
    // its place and replaced, not added again.
    const auto place = std::find_if(sets_.begin(), sets_.end(), [&](const ShippedSet& set) {
        return set.description >= description;
    });
    if (place != sets_.end() && place->description == description) {
        place->entries = std::move(entries);
    } else {
        sets_.insert(place, ShippedSet{description, std::move(entries)});
    }
}

const std::vector<DictionaryEntry>& ShippedSets::Entries(std::string_view name) const {
    // A name with no set put gives this shared empty list, so a chosen set never loaded adds
    // nothing.
    static const std::vector<DictionaryEntry> kNone;
    for (const ShippedSet& set : sets_)
        if (set.description->name == name) return set.entries;
    return kNone;
}

std::vector<DictionaryEntry> ShippedSets::EntriesOf(SetRole role) const {
    std::vector<DictionaryEntry> entries;
    for (const ShippedSet& set : sets_)
        if (set.description->role == role)
            entries.insert(entries.end(), set.entries.begin(), set.entries.end());
    return entries;
}

MemoryDictionary ComposeDictionary(const ShippedSets& sets, std::string_view chosen,
                                   const std::vector<DictionaryEntry>& user) {
    using base::MergePolicy;
    if (!chosen.empty() && !FindChosenSet(chosen))
        throw std::invalid_argument("no dictionary set to choose named " + std::string(chosen));
    MemoryDictionary dictionary;
    for (const ShippedSet& set : sets.Sets())
        if (set.description->role == SetRole::Base)
            dictionary.Merge(set.entries, MergePolicy::ReplaceKeys);
    // KeepExisting means a key already given by a base set keeps its value: if the base sets hold
    // key A and the chosen set holds A and B, only B is added. The user's entries then replace any
    // key.
    if (!chosen.empty()) dictionary.Merge(sets.Entries(chosen), MergePolicy::KeepExisting);
    dictionary.Merge(user, MergePolicy::ReplaceKeys);
    return dictionary;
}

ShippedSplits::ShippedSplits(const ShippedSets& sets) {
    for (const ShippedSet& set : sets.Sets()) {
        if (set.description->role == SetRole::Alternatives) continue;
        for (const DictionaryEntry& entry : set.entries) {
            // Entries without a replacement are not indexed, so Holds never finds them.
            if (entry.replacement)
                keyed_.insert(base::Utf8ToUtf16(entry.key + "\t" + *entry.replacement));
        }
    }
}

bool ShippedSplits::Holds(char32_t character, std::u16string_view split) const {
    // Built in the form the constructor stores: the character, a tab, then the split.
    std::u16string keyed = base::CodePointToUtf16(character);
    keyed += u'\t';
    keyed += split;
    return keyed_.contains(keyed);
}

bool ShippedSplits::Holds(const DictionaryEntry& entry) const {
    return entry.replacement &&
           keyed_.contains(base::Utf8ToUtf16(entry.key + "\t" + *entry.replacement));
}

}  // namespace zelk::text
