#pragma once

// The engine's results as the page reads them: plain JavaScript objects.

#include <emscripten/val.h>

#include <cstddef>
#include <string>
#include <vector>

#include "base/DictionaryEntry.h"
#include "engine/JsValues.h"
#include "session/RimePackage.h"
#include "text/Coverage.h"
#include "text/InputFault.h"

namespace zelk::web {

using emscripten::val;

// {} for work done, or {fault}.
template <typename Work>
val Done(Work work) {
    return Checked([&] {
        work();
        return val::object();
    });
}
// {task}: work under way, the page's to drive and delete.
template <typename Task>
val TaskResult(Task task) {
    val result = val::object();
    result.set("task", std::move(task));
    return result;
}
// {count, faults: [{code, line, text}]}: the user's entries as read.
val LoadedEntries(std::size_t count, const std::vector<text::InputFault>& faults);
// {found: false}, or {found, own, value}.
val LookupResult();
val LookupResult(const std::string& value, bool own);
// {added, changed, repeated}.
val Summary(const base::ImportSummary& summary);
// [{character, parts}], in the order found.
val FoundList(const std::vector<base::DictionaryEntry>& found);
// [{path, text}]: the Rime package's files, the text as UTF-8 bytes, as
// the zip holds them.
val RimeFiles(const std::vector<session::RimeFile>& files);
// {chinese, split, whole: [[character, count]]}, the most frequent
// characters left whole first, at most most of them.
val CoverageResult(const text::CoverageCounter& counter, std::size_t most);
// The names of every fault the engine can give, for the page to word.
val FaultCodeNames();

}  // namespace zelk::web
