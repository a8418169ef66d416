/*
 * Reads the part-readings lines into a map from each part's code point to its toneless syllables,
 * and answers from that map. Reads checks a replacement against typed syllables part by part, and
 * Spellings lists the ways to read one aloud. PinyinSyllables turns typed pinyin into the form
 * these compare against: lowercase, without tones, and with ü as v. The file's readings must be
 * written the same way for any match to succeed.
 */
#include "text/PartReadings.h"

#include <algorithm>

#include "base/Unicode.h"

namespace zelk::text {

namespace {

// The letters with a tone mark (and ü), and the letter each is typed as.
constexpr std::pair<std::u16string_view, char> kMarkedLetters[] = {
    {u"āáǎà", 'a'}, {u"ēéěèê", 'e'}, {u"īíǐì", 'i'}, {u"ōóǒò", 'o'},
    {u"ūúǔù", 'u'}, {u"üǖǘǚǜ", 'v'}, {u"ńňǹ", 'n'},  {u"ḿ", 'm'},
};

// The letter a character is typed as; 0 for one that is no pinyin.
char TypedLetter(char16_t c) {
    if (c >= u'a' && c <= u'z') return static_cast<char>(c);
    if (c >= u'A' && c <= u'Z') return static_cast<char>(c - u'A' + u'a');
    // A marked letter gives the plain letter of its group, so ǚ and ü give v and ê gives e.
    // Anything else, a digit or ':' included, gives 0.
    for (const auto& [marked, letter] : kMarkedLetters) {
        if (marked.find(c) != std::u16string_view::npos) return letter;
    }
    return 0;
}

}  // namespace

PartReadings::PartReadings(std::string_view lines) {
    while (!lines.empty()) {
        // On a last line without a newline, find gives npos, so the line runs to the end. The min
        // on the next line then keeps remove_prefix in range.
        const std::size_t end = std::min(lines.find('\n'), lines.size());
        const std::string_view line = lines.substr(0, end);
        lines.remove_prefix(std::min(end + 1, lines.size()));
        const std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string_view::npos) continue;
        const std::u16string part = base::Utf8ToUtf16(line.substr(0, tab));
        if (!base::IsOneCharacter(part)) continue;
        // operator[] makes the entry the first time a part is seen, so a part given on two lines
        // gathers the readings of both. A line with a tab but no readings leaves the entry empty,
        // and neither Reads nor Spellings can match an empty entry.
        std::vector<std::string>& readings = readings_[base::CodePointOf(part)];
        std::string_view rest = line.substr(tab + 1);
        while (!rest.empty()) {
            const std::size_t space = std::min(rest.find(' '), rest.size());
            if (space > 0) readings.emplace_back(rest.substr(0, space));
            rest.remove_prefix(std::min(space + 1, rest.size()));
        }
    }
}

bool PartReadings::Reads(std::u16string_view replacement,
                         const std::vector<std::string>& syllables) const {
    std::size_t syllable = 0;
    // syllable counts the parts seen so far. A replacement with more parts than syllables stops at
    // the check below, and one with fewer fails the final comparison.
    for (std::size_t i = 0; i < replacement.size(); ++syllable) {
        const std::size_t length = base::CharacterLength(replacement, i);
        if (syllable == syllables.size()) return false;
        const auto found = readings_.find(base::CodePointOf(replacement.substr(i, length)));
        if (found == readings_.end() || std::find(found->second.begin(), found->second.end(),
                                                  syllables[syllable]) == found->second.end())
            return false;
        i += length;
    }
    return syllable == syllables.size() && syllable > 0;
}

std::vector<std::string> PartReadings::Spellings(std::u16string_view replacement,
                                                 std::size_t limit) const {
    // Starts from one empty spelling so that the first part's readings go in unjoined. Each part
    // multiplies the list, cut at limit: readings r1 r2 for one part and s1 s2 for the next, with
    // limit 3, give r1 s1, r1 s2, r2 s1.
    std::vector<std::string> spellings{""};
    for (std::size_t i = 0; i < replacement.size();) {
        const std::size_t length = base::CharacterLength(replacement, i);
        const auto found = readings_.find(base::CodePointOf(replacement.substr(i, length)));
        if (found == readings_.end()) return {};
        std::vector<std::string> longer;
        for (const std::string& spelling : spellings) {
            for (const std::string& reading : found->second) {
                if (longer.size() == limit) break;
                longer.push_back(spelling.empty() ? reading : spelling + " " + reading);
            }
        }
        spellings = std::move(longer);
        i += length;
    }
    // Without this, the seed's one empty spelling would come back for an empty replacement.
    return replacement.empty() ? std::vector<std::string>() : spellings;
}

std::vector<std::string> PinyinSyllables(std::string_view typed) {
    std::vector<std::string> syllables;
    std::string syllable;
    const std::u16string text = base::Utf8ToUtf16(typed);
    const auto end = [&] {
        if (!syllable.empty()) syllables.push_back(std::move(syllable));
        syllable.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Spaces, apostrophes and tabs only close the current syllable, and end skips an empty
        // one, so xi'an gives xi and an.
        if (c == u' ' || c == u'\'' || c == u'\t') {
            end();
        } else if (c >= u'1' && c <= u'5') {
            end();  // a tone's digit ends its syllable
        } else if (c == u':' && !syllable.empty() && syllable.back() == 'u') {
            syllable.back() = 'v';  // u: for ü
        } else if (const char letter = TypedLetter(c)) {
            syllable += letter;
        } else {
            // A single character outside pinyin, such as a Chinese character or a 6, empties the
            // whole result.
            return {};
        }
    }
    end();
    return syllables;
}

}  // namespace zelk::text
