/*
 * Keeps one dictionary session: shipped entry sets, a chosen set, user entries and an optional
 * store, composed on demand into one dictionary that serves lookups, searches, splits and joins.
 * Derived values live in shared pointers and are rebuilt lazily. Changed drops the composed
 * dictionary, the joiner and remembered choices after any edit; SetShippedSet and SetModel also
 * drop the tables built from sets or the model. When store_ is set, composition draws on the
 * store's entries instead of user_.
 */
#include "session/DictionarySession.h"

#include <stdexcept>

#include "text/PartFinder.h"

namespace zelk::session {

using base::DictionaryEntry;
using base::MergePolicy;
using EntryList = std::vector<DictionaryEntry>;

// A new set invalidates everything built from sets_: part splits, shipped splits, varied writings
// and alternatives, and through Changed the composition.
void DictionarySession::SetShippedSet(std::string_view name, EntryList entries) {
    sets_.Put(name, std::move(entries));
    partSplits_.reset();
    shipped_.reset();
    writings_.reset();
    alternatives_.reset();
    Changed();
}

void DictionarySession::Choose(const std::string& set) {
    // Choosing the current set again keeps every cache; a set that fails CheckSet throws before
    // chosen_ changes.
    if (set == chosen_) return;
    if (auto fault = CheckSet(set)) throw *fault;
    chosen_ = set;
    Changed();
}

void DictionarySession::UseStore(std::shared_ptr<StoredDictionary> store) {
    store_ = std::move(store);
    // Only the stored-entry cache is dropped here; Changed drops the composition built from the
    // old store.
    stored_.reset();
    Changed();
}

std::vector<text::InputFault> DictionarySession::LoadUserEntries(std::string_view tsv) {
    text::DictionaryTsvReading reading = text::ParseDictionaryTsvSkippingFaults(tsv, "");
    // user_ is rebuilt from nothing rather than merged, so earlier user entries are gone; lines
    // that fail to parse are skipped and returned as faults.
    user_ = text::MemoryDictionary();
    user_.Merge(reading.entries, MergePolicy::ReplaceKeys);
    Changed();
    return std::move(reading.faults);
}

base::ImportSummary DictionarySession::ImportUserEntries(std::string_view tsv,
                                                         std::string_view sourceName) {
    const EntryList entries = text::ParseDictionaryTsv(tsv, sourceName);
    // Unlike LoadUserEntries this merges into the existing user entries, and the merge's summary
    // is returned.
    const base::ImportSummary summary = user_.Merge(entries, MergePolicy::ReplaceKeys);
    Changed();
    return summary;
}

void DictionarySession::Save(std::string key, std::string value) {
    user_.Merge({{std::move(key), std::move(value)}}, MergePolicy::ReplaceKeys);
    Changed();
}

bool DictionarySession::Remove(std::string_view key) {
    // Changed runs only when an entry was actually removed, so removing an absent key keeps the
    // caches.
    if (!user_.Remove(key)) return false;
    Changed();
    return true;
}

std::optional<DictionarySession::Found> DictionarySession::Lookup(std::string_view key) {
    const DictionaryEntry* found = Composed()->Find(key);
    if (!found) return std::nullopt;
    // The replacement is empty when the entry has none; the flag tells whether user_ holds the
    // key, so an entry from a shipped set reads false.
    return Found{found->replacement.value_or(""), user_.Find(key) != nullptr};
}

std::shared_ptr<const EntryList> DictionarySession::Entries() {
    if (FromStore()) return StoredEntries();
    std::shared_ptr<text::MemoryDictionary> composed = Composed();
    // This aliasing pointer points at the entry list but owns the whole composed dictionary, so
    // the list outlives a later Changed that resets composed_.
    return std::shared_ptr<const EntryList>(composed, &composed->Entries());
}

std::unique_ptr<SplitRun> DictionarySession::StartSplit(const SplitRequest& request,
                                                        WrittenObserver observer) {
    if (auto fault = CheckRequest(request)) throw *fault;
    // Choose runs before pieces are fetched, so the composition follows request.set; an empty set
    // keeps the current choice.
    if (!request.set.empty()) Choose(request.set);
    std::shared_ptr<text::PieceSource> pieces;
    if (FromStore()) {
        pieces = store_->Pieces(request.everyOccurrence);
    } else {
        pieces = Composed();
    }
    SplitWords words{
        .only = request.only.scope, .keep = request.keep.scope, .keepMarkup = request.keepMarkup};
    // ChooseOnePerWord needs the joiner, which throws when no model is loaded.
    if (request.onePerWord) words.onePerWord = ChooseOnePerWord(request.only, *pieces);
    if (request.seed) words.vary = Variation(*request.seed);
    return std::make_unique<SplitRun>(std::move(pieces),
                                      text::PieceFormat(request.separator, request.mark),
                                      std::move(words), std::move(observer));
}

std::shared_ptr<text::SplitVariation> DictionarySession::Variation(std::uint32_t seed) {
    // shipped_ and writings_ are built once and shared by every variation; only the seed differs
    // between calls.
    if (!shipped_) shipped_ = std::make_shared<const text::ShippedSplits>(sets_);
    if (!writings_) {
        // The shipped alternatives only: the model also reads ways that a
        // varied split never writes (data/readings.tsv).
        const EntryList* written = Alternatives();
        // Alternatives taken from the model do not qualify: alternativesShipped_ must be true, or
        // this throws.
        if (!written || !alternativesShipped_)
            throw std::logic_error("varied splits need the shipped alternatives");
        writings_ = std::make_shared<const join::VariedWritings>(
            join::UnambiguousAlternatives(*written, sets_));
    }
    return std::make_shared<text::SplitVariation>(join::VariationOver(seed, writings_, shipped_));
}

// A new model invalidates what was made from it: the joiner, any offered joiner, remembered
// choices, varied writings and alternatives, which may come from the model. composed_ stays, since
// composing does not read the model.
void DictionarySession::SetModel(join::CharacterModel model) {
    model_.emplace(std::move(model));
    joiner_.reset();
    offered_.reset();
    offeredFrom_.reset();
    choices_.clear();
    writings_.reset();
    alternatives_.reset();
}

std::unique_ptr<JoinRun> DictionarySession::StartJoin(const JoinRequest& request) {
    if (auto fault = CheckRequest(request)) throw *fault;
    if (!request.set.empty()) Choose(request.set);
    // ComposedJoiner throws when no model is loaded.
    return std::make_unique<JoinRun>(ComposedJoiner(), request.separator, request.keepMarkup);
}

std::shared_ptr<const text::ChosenCharacters> DictionarySession::ChooseOnePerWord(
    const WordChoice& only, text::PieceSource& pieces) {
    const std::shared_ptr<const join::Joiner> joiner = ComposedJoiner();
    // Choices are remembered for the dictionary in memory alone: a store may
    // change under the session.
    return std::make_shared<const text::ChosenCharacters>(join::ChooseSplitCharacters(
        *joiner, *only.scope, only.words, pieces, FromStore() ? nullptr : &choices_));
}

std::shared_ptr<const join::Joiner> DictionarySession::ComposedJoiner() {
    if (!model_) throw std::logic_error("the join model is not loaded");
    // The joiner stays cached until Changed or SetModel. An offered joiner is taken only when the
    // list it was made from equals the current entries, compared element by element; otherwise one
    // is built from the entries and the model.
    if (joiner_) return joiner_;
    const std::shared_ptr<const EntryList> entries = Entries();
    if (offered_ && *offeredFrom_ == *entries) {
        joiner_ = offered_;
    } else {
        joiner_ = std::make_shared<join::Joiner>(*entries, *model_);
    }
    return joiner_;
}

void DictionarySession::OfferJoiner(std::shared_ptr<const join::Joiner> joiner,
                                    std::shared_ptr<const EntryList> madeFrom) {
    // Nothing is checked here; ComposedJoiner compares madeFrom with the current entries before
    // using the offer.
    offered_ = std::move(joiner);
    offeredFrom_ = std::move(madeFrom);
}

EntryList DictionarySession::Find(const std::vector<std::string>& parts, bool exact) {
    std::vector<std::string> wanted;
    for (const std::string& part : parts)
        if (!part.empty()) wanted.push_back(part);
    // Empty parts are dropped, and with none left nothing is searched.
    if (wanted.empty()) return {};
    if (!partSplits_) {
        // The splits of parts that the dictionary leaves whole: the sets to
        // choose, the last (the widest) first.
        auto splits = std::make_shared<EntryList>();
        // Sets are walked from last to first, gathering every Chosen-role set; the result lasts
        // until SetShippedSet.
        for (auto set = sets_.Sets().rbegin(); set != sets_.Sets().rend(); ++set) {
            if (set->description->role == text::SetRole::Chosen)
                splits->insert(splits->end(), set->entries.begin(), set->entries.end());
        }
        partSplits_ = std::move(splits);
    }
    return text::FindByParts(*Entries(), wanted, exact, &ranks_, Alternatives(), partSplits_.get());
}

EntryList DictionarySession::FindByPinyin(const std::vector<std::string>& syllables) {
    return text::FindByReadings(*Entries(), syllables, readings_, &ranks_, Alternatives());
}

const EntryList* DictionarySession::Alternatives() {
    // With no shipped alternatives and no model, null is returned and nothing is cached, so a
    // later call, say after SetModel, tries again.
    if (alternatives_) return alternatives_.get();
    EntryList shipped = sets_.EntriesOf(text::SetRole::Alternatives);
    alternativesShipped_ = !shipped.empty();
    if (alternativesShipped_) {
        alternatives_ = std::make_shared<const EntryList>(std::move(shipped));
    } else if (model_) {
        alternatives_ = std::make_shared<const EntryList>(model_->Alternatives());
    }
    return alternatives_.get();
}

text::CoverageCounter DictionarySession::Coverage() {
    // With a store, its own test decides. Otherwise the lambda captures what Dictionary() returns
    // by value, so the counter keeps that dictionary even after the session changes.
    if (FromStore()) return text::CoverageCounter(store_->EntryTest());
    return text::CoverageCounter([dictionary = Dictionary()](char32_t character) {
        return dictionary->PieceFor(character) != nullptr;
    });
}

std::shared_ptr<const EntryList> DictionarySession::StoredEntries() {
    // Read from the store once and cached until UseStore.
    if (!stored_) stored_ = std::make_shared<const EntryList>(store_->Entries());
    return stored_;
}

std::shared_ptr<text::MemoryDictionary> DictionarySession::Composed() {
    // Three cases: without a store, the sets, the choice and user entries are composed; with a
    // store but no chosen set, the stored entries alone are taken; with both, only stored entries
    // that no shipped set holds are composed with the chosen set.
    if (composed_) return composed_;
    if (!store_) {
        composed_ = std::make_shared<text::MemoryDictionary>(
            text::ComposeDictionary(sets_, chosen_, user_.Entries()));
    } else if (chosen_.empty()) {
        composed_ = std::make_shared<text::MemoryDictionary>();
        composed_->Merge(*StoredEntries(), MergePolicy::ReplaceAll);
    } else {
        // The store's own entries: those that no shipped set gives.
        if (!shipped_) shipped_ = std::make_shared<const text::ShippedSplits>(sets_);
        EntryList own;
        for (const DictionaryEntry& entry : *StoredEntries())
            if (!shipped_->Holds(entry)) own.push_back(entry);
        composed_ =
            std::make_shared<text::MemoryDictionary>(text::ComposeDictionary(sets_, chosen_, own));
    }
    return composed_;
}

void DictionarySession::Changed() {
    // Only the caches that depend on the composition are dropped; those built from sets or the
    // model outlive edits to user entries.
    composed_.reset();
    joiner_.reset();
    choices_.clear();
}

}  // namespace zelk::session
