#include "tools/FaultTexts.h"

namespace zelk::tool {

namespace {

// The faults of the options' values, worded by the option; nothing for the
// others.
const char* OptionDescription(text::FaultCode code) {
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
            return "--only: no word to split";
        case FaultCode::OnlyNotUtf8:
            return "--only: the word is not valid UTF-8";
        case FaultCode::OnlyWithoutChinese:
            return "--only: the word '%s' has no Chinese character";
        case FaultCode::OnlyBlankInWord:
            return "--only: the line '%s' has a blank or a byte-order mark inside a word";
        default:
            return nullptr;
    }
}

}  // namespace

std::string FaultText(const text::InputFault& fault) {
    const char* description = OptionDescription(fault.code());
    if (!description) return fault.what();
    return text::PlacedText(description, fault.source(), fault.line(), fault.text());
}

std::string FaultText(const join::ModelFault& fault) {
    std::string text = fault.what();
    if (fault.code() == join::ModelFaultCode::OtherBuild) text += ", or name it with --model";
    return text;
}

}  // namespace zelk::tool
