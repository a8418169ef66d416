#include "text/DictionaryComposition.h"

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

}  // namespace zelk::text
