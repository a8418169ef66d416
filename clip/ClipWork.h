#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "clip/ClipOptions.h"

namespace zelk::clip {

// What became of the clipboard's text.
enum class ClipOutcome {
    Replaced,   // split or read back: the clipboard takes the new text
    NoText,     // the clipboard holds no text
    Unchanged,  // nothing in it to split or read back: it stays as it is
};
struct ClipResult {
    ClipOutcome outcome;
    std::u16string text;
};

// The clipboard's text (nothing when it holds none) split or read back as
// the options ask, through the engine's session over the user's database,
// which is closed again before this returns; seed is --vary's. Raises the
// engine's faults.
ClipResult Transform(const ClipOptions& options, const std::optional<std::u16string>& clipboard,
                     std::uint32_t seed);

}  // namespace zelk::clip
