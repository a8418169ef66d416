#pragma once

#include <cstddef>

namespace zelk::platform {

// A table of what goes with each code of an enumeration: one row for each
// code, in the codes' order (a row has .code), so that a code finds its row
// by its value.

// Whether the rows are one for each of count codes, in order (for a
// static_assert).
template <typename Row, std::size_t N>
constexpr bool RowsInCodeOrder(const Row (&rows)[N], std::size_t count) {
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].code) != i) return false;
    return N == count;
}

// The code's row, or nullptr for a value that is no code.
template <typename Row, std::size_t N, typename Code>
const Row* RowOfCode(const Row (&rows)[N], Code code) {
    const auto index = static_cast<std::size_t>(code);
    return index < N ? &rows[index] : nullptr;
}

}  // namespace zelk::platform
