#include "session/DictionarySession.h"

#include <stdexcept>

#include "text/PartFinder.h"

namespace zelk::session {

using base::DictionaryEntry;
using base::MergePolicy;

void DictionarySession::SetShippedSet(ShippedSet which, std::vector<DictionaryEntry> entries) {
    switch (which) {
        case ShippedSet::Generated:
            sets_.generated = std::move(entries);
            break;
        case ShippedSet::Supplement:
            sets_.supplement = std::move(entries);
            break;
        case ShippedSet::TopBottom:
            sets_.topBottom = std::move(entries);
            break;
        case ShippedSet::Structures:
            sets_.structures = std::move(entries);
            break;
        case ShippedSet::Alternatives:
            shippedAlternatives_ = std::move(entries);
            break;
    }
    shipped_.reset();
    writings_.reset();
    Changed();
}

void DictionarySession::UseExtraSet(text::ExtraSet extra) {
    if (extra_ == extra) return;
    extra_ = extra;
    Changed();
}

std::vector<text::InputFault> DictionarySession::LoadUserEntries(std::string_view tsv) {
    text::DictionaryTsvReading reading = text::ParseDictionaryTsvSkippingFaults(tsv, "");
    user_ = text::MemoryDictionary();
    user_.Merge(reading.entries, MergePolicy::ReplaceKeys);
    Changed();
    return std::move(reading.faults);
}

base::ImportSummary DictionarySession::ImportUserEntries(std::string_view tsv,
                                                         std::string_view sourceName) {
    const std::vector<DictionaryEntry> entries = text::ParseDictionaryTsv(tsv, sourceName);
    const base::ImportSummary summary = user_.Merge(entries, MergePolicy::ReplaceKeys);
    Changed();
    return summary;
}

void DictionarySession::Save(std::string key, std::string value) {
    user_.Merge({{std::move(key), std::move(value)}}, MergePolicy::ReplaceKeys);
    Changed();
}

bool DictionarySession::Remove(std::string_view key) {
    if (!user_.Remove(key)) return false;
    Changed();
    return true;
}

std::optional<DictionarySession::Found> DictionarySession::Lookup(std::string_view key) {
    const DictionaryEntry* found = Composed()->Find(key);
    if (!found) return std::nullopt;
    return Found{found->replacement.value_or(""), user_.Find(key) != nullptr};
}

std::unique_ptr<SplitRun> DictionarySession::StartSplit(text::PieceFormat format,
                                                        SplitWords words) {
    return std::make_unique<SplitRun>(Composed(), std::move(format), std::move(words));
}

std::shared_ptr<text::SplitVariation> DictionarySession::Variation(std::uint32_t seed) {
    if (!shipped_) shipped_ = std::make_shared<const text::ShippedSplits>(sets_);
    if (!writings_) {
        if (shippedAlternatives_.empty() && !model_)
            throw std::logic_error("varied splits need the alternatives or the join model");
        writings_ = std::make_shared<const join::VariedWritings>(join::UnambiguousAlternatives(
            shippedAlternatives_.empty() ? model_->Alternatives() : shippedAlternatives_, sets_));
    }
    return std::make_shared<text::SplitVariation>(join::VariationOver(seed, writings_, shipped_));
}

void DictionarySession::SetModel(join::CharacterModel model) {
    model_.emplace(std::move(model));
    joiner_.reset();
    choices_.clear();
    writings_.reset();
    alternatives_.reset();
}

std::unique_ptr<JoinRun> DictionarySession::StartJoin(std::u16string separator, bool keepMarkup) {
    std::shared_ptr<const join::Joiner> joiner = ComposedJoiner();
    if (!separator.empty()) text::PieceFormat::CheckReadBackSeparator(separator);
    return std::make_unique<JoinRun>(std::move(joiner), std::move(separator), keepMarkup);
}

std::shared_ptr<const text::ChosenCharacters> DictionarySession::ChooseOnePerWord(
    const text::WordScope& scope, const std::vector<std::u16string>& words) {
    const std::shared_ptr<const join::Joiner> joiner = ComposedJoiner();
    return std::make_shared<const text::ChosenCharacters>(
        join::ChooseSplitCharacters(*joiner, scope, words, *Composed(), &choices_));
}

std::shared_ptr<const join::Joiner> DictionarySession::ComposedJoiner() {
    if (!model_) throw std::logic_error("the join model is not loaded");
    if (!joiner_) joiner_ = std::make_shared<join::Joiner>(Composed()->Entries(), *model_);
    return joiner_;
}

std::vector<DictionaryEntry> DictionarySession::Find(const std::vector<std::string>& parts,
                                                     bool exact) {
    std::vector<std::string> wanted;
    for (const std::string& part : parts)
        if (!part.empty()) wanted.push_back(part);
    if (wanted.empty()) return {};
    if (model_ && !alternatives_) {
        alternatives_ =
            std::make_shared<const std::vector<DictionaryEntry>>(model_->Alternatives());
    }
    return text::FindByParts(Composed()->Entries(), wanted, exact, &ranks_, alternatives_.get(),
                             &sets_.structures);
}

text::CoverageCounter DictionarySession::Coverage() {
    return text::CoverageCounter([dictionary = Dictionary()](char32_t character) {
        return dictionary->PieceFor(character) != nullptr;
    });
}

std::shared_ptr<text::MemoryDictionary> DictionarySession::Composed() {
    if (!composed_) {
        composed_ = std::make_shared<text::MemoryDictionary>(
            text::ComposeDictionary(sets_, extra_, user_.Entries()));
    }
    return composed_;
}

void DictionarySession::Changed() {
    composed_.reset();
    joiner_.reset();
    choices_.clear();
}

}  // namespace zelk::session
