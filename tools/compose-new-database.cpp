// compose-new-database DATA_DIR OUT: writes the entries of a new database
// (what zelk-dict create writes: every base set of the manifest, from
// DATA_DIR, composed) as a dictionary file, which the programs build in, so
// that a reading back can make its joiner for them while the database
// opens, without composing them at every start.

#include <filesystem>
#include <iostream>
#include <string>

#include "text/DictionaryComposition.h"
#include "text/DictionaryTsv.h"
#include "text/SetManifest.h"
#include "tools/InputFiles.h"
#include "tools/OutputFiles.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: compose-new-database DATA_DIR OUT\n";
        return 2;
    }
    try {
        using namespace zelk::text;
        ShippedSets sets;
        for (const SetDescription& set : SetManifest()) {
            if (set.role != SetRole::Base) continue;
            const std::string path = (std::filesystem::path(argv[1]) / set.file).string();
            sets.Put(set.name, ParseDictionaryTsv(zelk::tool::ReadWholeFile(path), path));
        }
        zelk::tool::ReplaceFileAtomically(
            argv[2], FormatDictionaryTsv(ComposeDictionary(sets, "").Entries()));
    } catch (const std::exception& error) {
        std::cerr << "compose-new-database: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
