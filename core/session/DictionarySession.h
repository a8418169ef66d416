#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DictionaryEntry.h"
#include "join/CharacterModel.h"
#include "join/Joiner.h"
#include "join/SplitChoice.h"
#include "join/VariedWritings.h"
#include "session/JoinRun.h"
#include "session/SplitRequest.h"
#include "session/SplitRun.h"
#include "session/StoredDictionary.h"
#include "text/CharacterRanks.h"
#include "text/Coverage.h"
#include "text/DictionaryComposition.h"
#include "text/DictionaryTsv.h"
#include "text/MemoryDictionary.h"
#include "text/PartReadings.h"

namespace zelk::session {

// The one way into the engine for every front end: the dictionary, its
// splits, its readings back, the part finder and coverage.
//
// The dictionary is the user's own, with the database's rules, held in one
// of two places:
// - in memory (the page, zelk-dict create): the shipped sets, the set
//   chosen and the user's own entries, composed as zelk-dict create
//   [--with SET] and an import --replace-keys of the user's entries compose
//   them;
// - in a store (the database, for the tools and the window): looked up
//   character by character, read whole where every entry is needed. A set
//   chosen for a request composes the shipped sets with the store's own
//   entries, those that no shipped set gives, in memory, leaving the store
//   as it is.
// What is composed is made when first asked for after a change; a split or
// join under way keeps what it started with.
class DictionarySession {
  public:
    DictionarySession() = default;
    explicit DictionarySession(text::ShippedSets sets) : sets_(std::move(sets)) {}

    // A shipped set by its name in data/sets.tsv, as its entries
    // (std::invalid_argument for a name the manifest lacks).
    void SetShippedSet(std::string_view name, std::vector<base::DictionaryEntry> entries);
    // The set chosen beyond the base sets ("" for none), for every request
    // from now on; a request that names a set chooses it. An InputFault
    // (UnknownSet) for a name no user may choose.
    void Choose(const std::string& set);
    // The characters by frequency, by which Find orders.
    void SetRanks(text::CharacterRanks ranks) { ranks_ = std::move(ranks); }
    const text::CharacterRanks& Ranks() const { return ranks_; }
    // The parts' readings, by which FindByPinyin finds.
    void SetReadings(text::PartReadings readings) { readings_ = std::move(readings); }
    const text::PartReadings& Readings() const { return readings_; }
    // The user's dictionary in a store instead of in memory.
    void UseStore(std::shared_ptr<StoredDictionary> store);

    // The user's entries as a program kept them, read as far as they can
    // be: they replace the user's entries, the good lines kept, and the
    // faults of the others are given back (with no source: the caller
    // names the store).
    std::vector<text::InputFault> LoadUserEntries(std::string_view tsv);
    std::size_t UserEntryCount() const { return user_.Entries().size(); }
    // The user's entries, as zelk-dict export writes them.
    std::string UserEntriesTsv() const { return text::FormatDictionaryTsv(user_.Entries()); }
    // A file of entries, added as zelk-dict import --replace-keys adds them;
    // on a fault (InputFault, with the file's line) nothing changes.
    base::ImportSummary ImportUserEntries(std::string_view tsv, std::string_view sourceName);
    // The user's own entry for the key, made or replaced.
    void Save(std::string key, std::string value);
    // Deletes the user's own entry for the key: false when the user has none
    // (the shipped entries stay).
    bool Remove(std::string_view key);

    // The entry a lookup of the key finds, and whether it is the user's own.
    struct Found {
        std::string value;  // empty for a null replacement
        bool own = false;
    };
    std::optional<Found> Lookup(std::string_view key);

    // The dictionary in memory, composed.
    std::shared_ptr<const text::MemoryDictionary> Dictionary() { return Composed(); }
    // Every entry of the dictionary a request reads: the composed one, or
    // the store's.
    std::shared_ptr<const std::vector<base::DictionaryEntry>> Entries();

    // A split as asked (CheckRequest's fault raised as an InputFault); a
    // varied split needs the shipped alternatives or the model, one
    // character per word the model (std::logic_error without).
    std::unique_ptr<SplitRun> StartSplit(const SplitRequest& request,
                                         WrittenObserver observer = {});

    // The variation a varied split with the seed walks with (the input
    // method's package writes each character's other ways from it); needs
    // what StartSplit needs for one.
    std::shared_ptr<text::SplitVariation> Variation(std::uint32_t seed);

    void SetModel(join::CharacterModel model);
    bool HasModel() const { return model_.has_value(); }
    // A joiner made ahead over the model set, while the store opens, for the
    // entries the store most likely holds (the shipped dictionary): a
    // reading back takes it when the entries it reads are those, and makes
    // its own otherwise.
    void OfferJoiner(std::shared_ptr<const join::Joiner> joiner,
                     std::shared_ptr<const std::vector<base::DictionaryEntry>> madeFrom);
    // Reading back with the model set (std::logic_error without one); an
    // InputFault for a separator that cannot be read back.
    std::unique_ptr<JoinRun> StartJoin(const JoinRequest& request);

    // The characters written with the parts, the most frequent first; empty
    // parts are no parts, and no parts find nothing. The other ways of
    // writing splits (the shipped set's, or the model's) are searched too.
    std::vector<base::DictionaryEntry> Find(const std::vector<std::string>& parts, bool exact);
    // The characters whose parts are read as the syllables (PinyinSyllables
    // of what was typed), in Find's order, their other ways of writing
    // searched too.
    std::vector<base::DictionaryEntry> FindByPinyin(const std::vector<std::string>& syllables);
    // A counter of how much of a text the dictionary splits.
    text::CoverageCounter Coverage();

  private:
    bool FromStore() const { return store_ && chosen_.empty(); }
    std::shared_ptr<text::MemoryDictionary> Composed();
    std::shared_ptr<const std::vector<base::DictionaryEntry>> StoredEntries();
    std::shared_ptr<const join::Joiner> ComposedJoiner();
    // The other ways of writing splits, which Find and FindByPinyin search:
    // the shipped set's (which varied splits write), or else the model's
    // (null without either), read at their first use.
    const std::vector<base::DictionaryEntry>* Alternatives();
    std::shared_ptr<const text::ChosenCharacters> ChooseOnePerWord(const WordChoice& only,
                                                                   text::PieceSource& pieces);
    void Changed();

    text::ShippedSets sets_;
    std::string chosen_;
    text::MemoryDictionary user_;
    std::shared_ptr<StoredDictionary> store_;
    std::shared_ptr<const std::vector<base::DictionaryEntry>> stored_;  // read when first needed
    text::CharacterRanks ranks_;
    text::PartReadings readings_;
    std::shared_ptr<text::MemoryDictionary> composed_;
    std::optional<join::CharacterModel> model_;
    std::shared_ptr<const join::Joiner> joiner_;
    std::shared_ptr<const join::Joiner> offered_;
    std::shared_ptr<const std::vector<base::DictionaryEntry>> offeredFrom_;
    join::RememberedChoices choices_;  // one character per word, until a change
    // For varied splits, made when first asked for.
    std::shared_ptr<const text::ShippedSplits> shipped_;
    std::shared_ptr<const join::VariedWritings> writings_;
    // The splits of parts Find searches a level further, made at its first use.
    std::shared_ptr<const std::vector<base::DictionaryEntry>> partSplits_;
    // The other ways of writing splits, which Find searches too, and
    // whether they are the shipped set's.
    std::shared_ptr<const std::vector<base::DictionaryEntry>> alternatives_;
    bool alternativesShipped_ = false;
};

}  // namespace zelk::session
