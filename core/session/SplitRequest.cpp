/*
 * Checks split and join requests before a run starts, returning the first fault as a value instead
 * of raising it. It also builds word choices whose scope and word list are made from the same
 * checked words.
 */
#include "session/SplitRequest.h"

#include "text/PieceFormat.h"
#include "text/SetManifest.h"

namespace zelk::session {

std::optional<text::InputFault> CheckSet(const std::string& name) {
    // An empty name means the session's own set and is no fault; any other name must be one
    // FindChosenSet finds.
    if (name.empty() || text::FindChosenSet(name)) return std::nullopt;
    return text::InputFault(text::FaultCode::UnknownSet, {}, 0, name);
}

WordChoice ChooseWords(std::vector<std::u16string> words) {
    text::CheckWords(words);
    WordChoice choice;
    choice.scope = std::make_shared<const text::WordScope>(words);
    choice.words = std::move(words);
    return choice;
}

std::optional<text::InputFault> CheckRequest(const SplitRequest& request) {
    if (auto fault = CheckSet(request.set)) return fault;
    // One character per word chooses among the --only words, so it is refused without them.
    if (request.onePerWord && !request.only.Given())
        return text::InputFault(text::FaultCode::OnePerWordWithoutOnly);
    // The format checks raise; their fault is caught and returned, so every check reports the same
    // way.
    try {
        if (request.mark) text::PieceFormat::CheckMark(*request.mark);
    } catch (const text::InputFault& fault) {
        return fault;
    }
    return std::nullopt;
}

std::optional<text::InputFault> CheckRequest(const JoinRequest& request) {
    if (auto fault = CheckSet(request.set)) return fault;
    try {
        if (!request.separator.empty())
            text::PieceFormat::CheckReadBackSeparator(request.separator);
    } catch (const text::InputFault& fault) {
        return fault;
    }
    return std::nullopt;
}

}  // namespace zelk::session
