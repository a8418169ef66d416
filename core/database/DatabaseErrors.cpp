/*
 * Builds the data-access layer's exceptions: EDatabaseError puts the cursor's name before its
 * message, and EEngineError carries a system fault together with the engine's result code.
 */
#include "database/DatabaseErrors.h"

namespace zelk::db {

namespace {
std::string Prefixed(std::string_view cursorName, std::string_view message) {
    std::string text(cursorName);
    text += ": ";
    text += message;
    return text;
}
}  // namespace

EDatabaseError::EDatabaseError(std::string_view cursorName, std::string_view message)
    : std::runtime_error(Prefixed(cursorName, message)) {}

// A bare message becomes a DatabaseEngine fault with no file, whose only value is the message;
// engineCode defaults to 0 in the header.
EEngineError::EEngineError(const std::string& message, int engineCode)
    : platform::SystemFault(platform::SystemFaultCode::DatabaseEngine, {}, {message}),
      engineCode_(engineCode) {}

EEngineError::EEngineError(platform::SystemFaultCode code, std::string file,
                           std::vector<std::string> values, int engineCode)
    : platform::SystemFault(code, std::move(file), std::move(values)), engineCode_(engineCode) {}

std::string FieldNotFoundMessage(std::string_view field) {
    return "Field '" + std::string(field) + "' not found";
}

}  // namespace zelk::db
