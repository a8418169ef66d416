// compile-join-model PAIRS TRIPLES ALTERNATIVES CHECKSUM OUT [RANKS]:
// compiles the counted text of the character model (character-bigrams.txt,
// character-trigrams.txt) and the other ways of writing splits
// (alternatives.tsv) into the model file that zelk-split --join and the
// browser edition map and use in place. CHECKSUM is the SHA-256 of them,
// which the file carries so that a program can tell a model of its own
// build. RANKS, when given, gets the characters from the most frequent
// to the least, one a line (ties in code point order).

#include <algorithm>
#include <iostream>
#include <string>

#include "base/Unicode.h"
#include "join/CharacterModel.h"
#include "join/ModelFile.h"
#include "text/DictionaryTsv.h"
#include "tools/InputFiles.h"
#include "tools/OutputFiles.h"

namespace {

std::string Ranks(const zelk::join::CharacterModelArrays& arrays) {
    std::vector<std::pair<std::uint32_t, char32_t>> byCount;  // (count, character)
    for (char32_t c = 0; c < arrays.bmpIds.size(); ++c)
        if (const std::uint32_t id = arrays.bmpIds[c]) byCount.emplace_back(arrays.counts[id], c);
    for (std::size_t i = 0; i < arrays.otherCharacters.size(); ++i)
        byCount.emplace_back(arrays.counts[arrays.otherIds[i]], arrays.otherCharacters[i]);
    std::sort(byCount.begin(), byCount.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::string lines;
    for (const auto& [count, c] : byCount) {
        lines += zelk::base::Utf16ToUtf8(zelk::base::CodePointToUtf16(c)) + "\n";
    }
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 6 && argc != 7) {
        std::cerr << "usage: compile-join-model PAIRS TRIPLES ALTERNATIVES CHECKSUM OUT [RANKS]\n";
        return 2;
    }
    try {
        using namespace zelk::join;
        using zelk::tool::ReadWholeFile, zelk::tool::ReplaceFileAtomically;
        // Replaced as one step, so that a failed run leaves no half file for
        // the build to take as done.
        CharacterModelArrays arrays =
            CharacterModel::ParseArrays(ReadWholeFile(argv[1]), ReadWholeFile(argv[2]));
        CharacterModel::AddAlternatives(
            arrays, zelk::text::ParseDictionaryTsv(ReadWholeFile(argv[3]), argv[3]));
        ReplaceFileAtomically(argv[5], WriteModelFile(arrays, ParseChecksum(argv[4])));
        if (argc == 7) ReplaceFileAtomically(argv[6], Ranks(arrays));
    } catch (const std::exception& error) {
        std::cerr << "compile-join-model: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
