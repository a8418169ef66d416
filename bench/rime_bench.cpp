// What the Rime package costs while one types: a paragraph of real text
// typed into luna_pinyin_simp through librime's C API, two characters a
// word, each word's pinyin keyed and committed with the space bar, every key
// timed with the candidates read back, and the schema's start timed. One
// user folder a run (librime is set up once a process); rime_bench.sh runs
// it with the package and without, and prints both:
//   rime_bench USER_DIR TEXT SWITCH_ON(0|1)
#include <rime_api.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Each character's most common reading in luna_pinyin's dictionary.
std::map<std::string, std::string> Readings(const char* dictionary) {
    std::map<std::string, std::pair<std::string, double>> best;
    std::ifstream in(dictionary);
    std::string line;
    bool body = false;
    while (std::getline(in, line)) {
        if (line == "...") body = true;
        if (!body || line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        const std::string character = line.substr(0, tab);
        if (character.size() != 3) continue;  // one character of the BMP's CJK block
        const std::size_t second = line.find('\t', tab + 1);
        const std::string reading = line.substr(tab + 1, second - tab - 1);
        const double weight =
            second == std::string::npos ? 100 : std::stod(line.substr(second + 1));
        auto [at, added] = best.try_emplace(character, reading, weight);
        if (!added && weight > at->second.second) at->second = {reading, weight};
    }
    std::map<std::string, std::string> readings;
    for (const auto& [character, reading] : best) readings[character] = reading.first;
    return readings;
}

// The text's characters that have a reading, in order, grouped two a word:
// the keys of each word.
std::vector<std::string> Words(const char* textFile,
                               const std::map<std::string, std::string>& readings) {
    std::ifstream in(textFile);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> words;
    std::string word;
    int inWord = 0;
    for (std::size_t i = 0; i + 3 <= text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const auto found = readings.find(text.substr(i, length));
        i += length;
        if (found == readings.end()) continue;
        word += found->second;
        if (++inWord == 2) {
            words.push_back(word);
            word.clear();
            inWord = 0;
        }
    }
    return words;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * values.size()))];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: rime_bench USER_DIR TEXT SWITCH_ON(0|1)\n");
        return 2;
    }
    const std::vector<std::string> words =
        Words(argv[2], Readings("/usr/share/rime-data/luna_pinyin.dict.yaml"));
    RimeApi* api = rime_get_api();
    RIME_STRUCT(RimeTraits, traits);
    traits.shared_data_dir = "/usr/share/rime-data";
    traits.user_data_dir = argv[1];
    traits.log_dir = argv[1];
    traits.min_log_level = 2;
    traits.app_name = "rime.zelk-bench";
    api->setup(&traits);
    api->initialize(&traits);
    if (api->start_maintenance(True)) api->join_maintenance_thread();

    const Clock::time_point started = Clock::now();
    const RimeSessionId session = api->create_session();
    api->select_schema(session, "luna_pinyin_simp");
    api->set_option(session, "zelk_split", argv[3][0] == '1' ? True : False);
    // The filter's data is read at the first composition.
    api->process_key(session, 'a', 0);
    RIME_STRUCT(RimeContext, first);
    if (api->get_context(session, &first)) api->free_context(&first);
    const double start = MillisecondsSince(started);
    api->clear_composition(session);

    // The letters, which compose (and run the filters), apart from the
    // space bar, which commits (and writes the user's dictionary).
    std::vector<double> letters, commits;
    std::size_t candidates = 0;
    for (const std::string& word : words) {
        for (const char key : word + ' ') {
            const Clock::time_point before = Clock::now();
            api->process_key(session, key, 0);
            RIME_STRUCT(RimeContext, context);
            if (api->get_context(session, &context)) {
                candidates += static_cast<std::size_t>(context.menu.num_candidates);
                api->free_context(&context);
            }
            (key == ' ' ? commits : letters).push_back(MillisecondsSince(before));
        }
        RIME_STRUCT(RimeCommit, commit);
        if (api->get_commit(session, &commit)) api->free_commit(&commit);
    }
    api->destroy_session(session);
    api->finalize();
    std::printf(
        "%zu letters (%zu candidates shown): median %.3f ms, p99 %.3f ms; %zu commits: "
        "median %.3f ms, p99 %.3f ms; the schema's start %.1f ms\n",
        letters.size(), candidates, Percentile(letters, 0.5), Percentile(letters, 0.99),
        commits.size(), Percentile(commits, 0.5), Percentile(commits, 0.99), start);
    return 0;
}
