#pragma once

// The engine's results as the page reads them: plain JavaScript objects.

#include <emscripten/val.h>

#include <cstddef>
#include <vector>

#include "base/DictionaryEntry.h"
#include "text/Coverage.h"

namespace zelk::web {

using emscripten::val;

// {added, changed, repeated}.
val Summary(const base::ImportSummary& summary);
// [{character, parts}], in the order found.
val FoundList(const std::vector<base::DictionaryEntry>& found);
// {chinese, split, whole: [[character, count]]}, the most frequent
// characters left whole first, at most most of them.
val CoverageResult(const text::CoverageCounter& counter, std::size_t most);
// The names of every fault the engine can give, for the page to word.
val FaultCodeNames();

}  // namespace zelk::web
