#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelk::text {

// The pinyin of the parts splits are written with (data/part-readings.tsv:
// a part, a tab, its readings without tones, ü as v), by which a character
// is found from what its parts are called: nv zi → 好, yan qing → 请.
class PartReadings {
  public:
    PartReadings() = default;
    // Lines of the file; lines starting with # and blank ones are skipped.
    explicit PartReadings(std::string_view lines);

    bool empty() const { return readings_.empty(); }
    // Whether the replacement is written with exactly as many parts as
    // syllables, each part read as its syllable.
    bool Reads(std::u16string_view replacement, const std::vector<std::string>& syllables) const;
    // Every way of reading the replacement aloud, syllables joined by a
    // space (nv zi), at most limit of them; none when a part has no reading.
    std::vector<std::string> Spellings(std::u16string_view replacement, std::size_t limit) const;

  private:
    std::unordered_map<char32_t, std::vector<std::string>> readings_;
};

// What was typed as syllables: split at spaces and apostrophes, lowercase,
// tone marks and tone digits taken off, ü (or u:) written v. Empty when
// anything but pinyin was typed.
std::vector<std::string> PinyinSyllables(std::string_view typed);

}  // namespace zelk::text
