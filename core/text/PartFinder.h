#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/DictionaryEntry.h"
#include "text/CharacterRanks.h"
#include "text/PartReadings.h"

namespace zelk::text {

// Finds characters by their parts, for riddles and for reading split text:
// the dictionary entries whose replacement holds every given part (a part
// given twice must occur twice), a part in any of its forms (手 扌, 言 讠 訁,
// 車 车 …); then those whose replacement holds them one level of parts
// further (月 finds 请 through 青 龶月). With exact set, those whose
// replacement is the parts in order and nothing else. Only entries whose
// key is one character take part. Within each level the most common
// characters come first: by their rank in running text where ranks know
// them; then those of GB2312's first level, its second, the rest of GBK and
// all others, each group in GBK's order (by pinyin in the first level).
// alternatives: other ways of writing the entries' splits (言青 for 请's
// 讠青, 丝扁 for 编's 纟扁), searched as well; a character one of them finds
// is listed once, with its entry. partSplits: splits of the parts that the
// entries leave whole, for the level further (the set for every structure
// gives 青 龶月 where the dictionary is left-right only). Texts are UTF-8.
std::vector<base::DictionaryEntry> FindByParts(
    const std::vector<base::DictionaryEntry>& entries, const std::vector<std::string>& parts,
    bool exact, const CharacterRanks* ranks = nullptr,
    const std::vector<base::DictionaryEntry>* alternatives = nullptr,
    const std::vector<base::DictionaryEntry>* partSplits = nullptr);

// The characters whose replacement is read as the syllables, part by part
// (nv zi: 好 女子), or one of their other ways of writing (yan qing: 请 言青),
// ranked as FindByParts ranks, those found by another way after.
std::vector<base::DictionaryEntry> FindByReadings(
    const std::vector<base::DictionaryEntry>& entries, const std::vector<std::string>& syllables,
    const PartReadings& readings, const CharacterRanks* ranks = nullptr,
    const std::vector<base::DictionaryEntry>* alternatives = nullptr);

// 1 for GB2312's first level (the common characters), 2 for its second, 3
// for the rest of GBK, 4 for characters outside it.
int CommonnessGroup(std::u16string_view character);

}  // namespace zelk::text
