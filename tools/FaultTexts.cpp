#include "tools/FaultTexts.h"

namespace zelk::tool {

namespace {

// The faults of the options' values, worded by the option; nothing for the
// others. The words of --only are the engine's, after the option's name.
std::string OptionDescription(text::FaultCode code) {
    using text::FaultCode;
    switch (code) {
        case FaultCode::MarkWithoutPlaceholder:
            return "--mark needs {c} or {p} in its format";
        case FaultCode::SeparatorEmpty:
            return "--join needs a separator that is not empty";
        case FaultCode::SeparatorWithChinese:
            return "--join needs a separator without Chinese characters in it";
        case FaultCode::SeparatorWithLineBreak:
            return "--join needs a separator without a line break in it";
        case FaultCode::OnlyEmpty:
        case FaultCode::OnlyNotUtf8:
        case FaultCode::OnlyWithoutChinese:
        case FaultCode::OnlyBlankInWord:
            return "--only: " + std::string(text::Description(code));
        default:
            return {};
    }
}

}  // namespace

std::string FaultText(const text::InputFault& fault) {
    const std::string description = OptionDescription(fault.code());
    if (description.empty()) return fault.what();
    return text::PlacedText(description, fault.source(), fault.line(), fault.text());
}

std::string FaultText(const join::ModelFault& fault) {
    std::string text = fault.what();
    if (fault.code() == join::ModelFaultCode::OtherBuild) text += ", or name it with --model";
    return text;
}

}  // namespace zelk::tool
