#include "session/JoinRun.h"

namespace zelk::session {

JoinRun::JoinRun(std::shared_ptr<const join::Joiner> joiner, std::u16string separator)
    : joiner_(std::move(joiner)), stream_(*joiner_, std::move(separator)) {}

}  // namespace zelk::session
