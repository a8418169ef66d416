/*
 * A reading back keeps its joiner, separator and markup choice, and opens a fresh JoinStream over
 * them for each text.
 */
#include "session/JoinRun.h"

namespace zelk::session {

JoinRun::JoinRun(std::shared_ptr<const join::Joiner> joiner, std::u16string separator,
                 bool keepMarkup)
    : joiner_(std::move(joiner)), separator_(std::move(separator)), keepMarkup_(keepMarkup) {
    NextText();
}

void JoinRun::NextText() {
    stream_.emplace(*joiner_, separator_, keepMarkup_);
}

}  // namespace zelk::session
