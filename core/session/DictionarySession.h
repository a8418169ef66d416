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
#include "session/SplitRun.h"
#include "text/CharacterRanks.h"
#include "text/Coverage.h"
#include "text/DictionaryComposition.h"
#include "text/DictionaryTsv.h"
#include "text/MemoryDictionary.h"
#include "text/PieceFormat.h"
#include "text/WordScope.h"

namespace zelk::session {

// The dictionary as a program without the database holds it: the shipped
// sets, the choice of a set beyond the default and the user's own entries,
// with the database's rules, composed as zelk-dict create [--with SET]
// and an import --replace-keys of the user's entries compose them. The
// composed dictionary and the joiner over it are made when first asked for
// after a change; a split or join under way keeps the ones it started with.
class DictionarySession {
  public:
    // Alternatives: the other ways of writing splits that the join model is
    // compiled from, which a varied split writes without the model.
    enum class ShippedSet { Generated, Supplement, TopBottom, Structures, Alternatives };

    DictionarySession() = default;
    explicit DictionarySession(text::ShippedSets sets) : sets_(std::move(sets)) {}

    void SetShippedSet(ShippedSet which, std::vector<base::DictionaryEntry> entries);
    void UseExtraSet(text::ExtraSet extra);
    // The characters by frequency, by which Find orders.
    void SetRanks(text::CharacterRanks ranks) { ranks_ = std::move(ranks); }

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

    // The composed dictionary.
    std::shared_ptr<const text::MemoryDictionary> Dictionary() { return Composed(); }
    // A split with this form, limited to and keeping what words says.
    std::unique_ptr<SplitRun> StartSplit(text::PieceFormat format, SplitWords words = {});
    // A variation of splits with the seed, over the shipped alternatives, or
    // the set model's (std::logic_error without either), for StartSplit's
    // words.vary.
    std::shared_ptr<text::SplitVariation> Variation(std::uint32_t seed);

    // The one character of each of words (those of scope) that a split with
    // one character per word splits, as join::ChooseSplitCharacter chooses
    // it with the set model (std::logic_error without one); each word's
    // choice is remembered until the dictionary changes.
    std::shared_ptr<const text::ChosenCharacters> ChooseOnePerWord(
        const text::WordScope& scope, const std::vector<std::u16string>& words);

    void SetModel(join::CharacterModel model);
    bool HasModel() const { return model_.has_value(); }
    // Reading back with the model set (std::logic_error without one), with
    // the separator the split was written with (empty for none; an
    // InputFault when it cannot be read back), markup kept if asked.
    std::unique_ptr<JoinRun> StartJoin(std::u16string separator, bool keepMarkup = false);

    // The characters written with the parts, the most frequent first; empty
    // parts are no parts, and no parts find nothing. With the model set, its
    // other ways of writing splits are searched too.
    std::vector<base::DictionaryEntry> Find(const std::vector<std::string>& parts, bool exact);
    // A counter of how much of a text the composed dictionary splits.
    text::CoverageCounter Coverage();

  private:
    std::shared_ptr<text::MemoryDictionary> Composed();
    std::shared_ptr<const join::Joiner> ComposedJoiner();
    void Changed();

    text::ShippedSets sets_;
    std::vector<base::DictionaryEntry> shippedAlternatives_;
    text::ExtraSet extra_ = text::ExtraSet::None;
    text::MemoryDictionary user_;
    text::CharacterRanks ranks_;
    std::shared_ptr<text::MemoryDictionary> composed_;
    std::optional<join::CharacterModel> model_;
    std::shared_ptr<const join::Joiner> joiner_;
    join::RememberedChoices choices_;  // one character per word, until a change
    // For varied splits, made when first asked for.
    std::shared_ptr<const text::ShippedSplits> shipped_;
    std::shared_ptr<const join::VariedWritings> writings_;
    // The model's alternatives, which Find searches too.
    std::shared_ptr<const std::vector<base::DictionaryEntry>> alternatives_;
};

}  // namespace zelk::session
