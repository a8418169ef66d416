/*
 * Turns the engine's results into plain JavaScript objects and arrays for the page, using
 * emscripten's val. Each function builds a fresh object from a session value. Text goes from UTF-8
 * to UTF-16 code units, and counts become doubles because JavaScript numbers are doubles. Faults
 * inside results use the same Fault as the faults caught by Checked, so the page reads both alike.
 */
#include "engine/Results.h"

#include <string>

#include "base/Unicode.h"
#include "join/ModelFile.h"
#include "platform/SystemFault.h"
#include "text/InputFault.h"

namespace zelk::web {

val LoadedEntries(std::size_t count, const std::vector<text::InputFault>& faults) {
    val list = val::array();
    // The faults keep the order the session gave them, so the page can show them line by line.
    for (const text::InputFault& fault : faults) list.call<void>("push", Fault(fault));
    val result = val::object();
    result.set("count", static_cast<double>(count));
    result.set("faults", list);
    return result;
}

val LookupResult() {
    val result = val::object();
    result.set("found", false);
    return result;
}

val LookupResult(const std::string& value, bool own) {
    val result = val::object();
    result.set("found", true);
    result.set("own", own);
    // The session keeps values as UTF-8, while the page reads UTF-16.
    result.set("value", base::Utf8ToUtf16(value));
    return result;
}

val Summary(const base::ImportSummary& summary) {
    val result = val::object();
    result.set("added", static_cast<double>(summary.added));
    result.set("changed", static_cast<double>(summary.changed));
    result.set("repeated", static_cast<double>(summary.repeated));
    return result;
}

val FoundList(const std::vector<base::DictionaryEntry>& found) {
    val list = val::array();
    for (const base::DictionaryEntry& entry : found) {
        val item = val::object();
        item.set("character", base::Utf8ToUtf16(entry.key));
        // An entry with no replacement gives empty parts, so parts is always a string.
        item.set("parts", base::Utf8ToUtf16(entry.replacement.value_or("")));
        list.call<void>("push", item);
    }
    return list;
}

val RimeFiles(const std::vector<session::RimeFile>& files) {
    val list = val::array();
    for (const session::RimeFile& file : files) {
        val item = val::object();
        item.set("path", file.path);
        // typed_memory_view only looks into wasm memory owned by file's string. slice copies the
        // bytes into a Uint8Array of the page's own, which stays valid after files is gone.
        item.set("text",
                 val(emscripten::typed_memory_view(
                         file.text.size(), reinterpret_cast<const std::uint8_t*>(file.text.data())))
                     .call<val>("slice"));
        list.call<void>("push", item);
    }
    return list;
}

val CoverageResult(const text::CoverageCounter& counter, std::size_t most) {
    val result = val::object();
    result.set("chinese", static_cast<double>(counter.chineseCharacters()));
    result.set("split", static_cast<double>(counter.splitCharacters()));
    val whole = val::array();
    // Each pair is [character as a UTF-16 string, count], with at most most pairs.
    for (const auto& [character, count] : counter.MostFrequentWhole(most)) {
        val pair = val::array();
        pair.call<void>("push", base::CodePointToUtf16(character));
        pair.call<void>("push", static_cast<double>(count));
        whole.call<void>("push", pair);
    }
    result.set("whole", whole);
    return result;
}

val FaultCodeNames() {
    val codes = val::array();
    // Text codes come first, then model codes, then system codes, each walked from 0 to its count.
    // A code's name therefore sits at its value plus the counts of the kinds before it.
    for (int code = 0; code < text::kFaultCodeCount; ++code)
        codes.call<void>("push", std::string(text::CodeName(static_cast<text::FaultCode>(code))));
    for (int fault = 0; fault < join::kModelFaultCodeCount; ++fault) {
        codes.call<void>(
            "push", std::string(join::ModelFaultName(static_cast<join::ModelFaultCode>(fault))));
    }
    for (int fault = 0; fault < platform::kSystemFaultCodeCount; ++fault) {
        codes.call<void>(
            "push",
            std::string(platform::SystemFaultName(static_cast<platform::SystemFaultCode>(fault))));
    }
    return codes;
}

}  // namespace zelk::web
