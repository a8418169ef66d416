#include "text/DictionaryComposition.h"

#include "base/Unicode.h"

namespace zelk::text {

MemoryDictionary ComposeDictionary(const ShippedSets& sets, ExtraSet extra,
                                   const std::vector<base::DictionaryEntry>& user) {
    using base::MergePolicy;
    MemoryDictionary dictionary;
    dictionary.Merge(sets.generated, MergePolicy::ReplaceKeys);
    dictionary.Merge(sets.supplement, MergePolicy::ReplaceKeys);
    if (extra == ExtraSet::TopBottom) dictionary.Merge(sets.topBottom, MergePolicy::KeepExisting);
    if (extra == ExtraSet::Structures) dictionary.Merge(sets.structures, MergePolicy::KeepExisting);
    dictionary.Merge(user, MergePolicy::ReplaceKeys);
    return dictionary;
}

std::array<const std::vector<base::DictionaryEntry>*, 4> EverySet(const ShippedSets& sets) {
    return {&sets.generated, &sets.supplement, &sets.topBottom, &sets.structures};
}

ShippedSplits::ShippedSplits(const ShippedSets& sets) {
    for (const auto* set : EverySet(sets)) {
        for (const base::DictionaryEntry& entry : *set) {
            if (entry.replacement)
                keyed_.insert(base::Utf8ToUtf16(entry.key + "\t" + *entry.replacement));
        }
    }
}

bool ShippedSplits::Holds(char32_t character, std::u16string_view split) const {
    std::u16string keyed = base::CodePointToUtf16(character);
    keyed += u'\t';
    keyed += split;
    return keyed_.contains(keyed);
}

}  // namespace zelk::text
