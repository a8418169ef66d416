#include "session/JoinRun.h"

namespace zelk::session {

JoinRun::JoinRun(std::shared_ptr<const join::Joiner> joiner, std::u16string separator,
                 bool keepMarkup)
    : joiner_(std::move(joiner)), stream_(*joiner_, std::move(separator), keepMarkup) {}

}  // namespace zelk::session
