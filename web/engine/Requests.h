#pragma once

// A split's request as the page gives it: session::SplitRequest's fields,
// by the same names (embind's value_object), the words as the finished
// ScopeTasks.

#include <emscripten/val.h>

#include <cstdint>
#include <string>

#include "engine/Tasks.h"
#include "session/SplitRequest.h"

namespace zelk::web {

// An absent seed, separator or mark is null.
struct PageSplitRequest {
    std::string set;
    val only = val::null();
    val keep = val::null();
    bool onePerWord = false;
    bool keepMarkup = false;
    val seed = val::null();
    val separator = val::null();
    val mark = val::null();

    session::SplitRequest Request() const {
        session::SplitRequest request{.set = set,
                                      .only = WordsOf(only),
                                      .keep = WordsOf(keep),
                                      .onePerWord = onePerWord,
                                      .keepMarkup = keepMarkup};
        if (Given(seed)) request.seed = seed.as<std::uint32_t>();
        if (Given(separator)) request.separator = separator.as<std::u16string>();
        if (Given(mark)) request.mark = mark.as<std::u16string>();
        return request;
    }
    static bool Given(const val& value) { return !value.isNull() && !value.isUndefined(); }
    static session::WordChoice WordsOf(const val& task) {
        if (!Given(task)) return {};
        const ScopeTask& scope = task.as<ScopeTask&>();
        return {scope.Scope(), scope.Words()};
    }
};

}  // namespace zelk::web
