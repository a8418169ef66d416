/*
 * Turns the engine's faults into the tools' messages. For an input fault, OptionDescription
 * supplies wording that names the option behind the value, and PlacedText then adds the fault's
 * source, line and text to that wording. Any other input fault keeps its own what(). System faults
 * and model faults keep their what() and add advice on what to do next. FaultTextOf tries the
 * three fault types in turn on any exception and falls back to what().
 */
#include "tools/FaultTexts.h"

namespace zelk::tool {

namespace {

// The faults of the options' values, worded by the option; nothing for the
// others. The words of a word list are the engine's, after the option's
// name.
std::string OptionDescription(text::FaultCode code, std::string_view wordOption) {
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
            // For any option but --only, an empty list gets its own wording, e.g. "--keep: no word
            // to keep". For --only it falls through to the engine's description after the name.
            if (wordOption != "--only") return std::string(wordOption) + ": no word to keep";
            [[fallthrough]];
        case FaultCode::OnlyNotUtf8:
        case FaultCode::OnlyWithoutChinese:
        case FaultCode::OnlyBlankInWord:
            return std::string(wordOption) + ": " + std::string(text::Description(code));
        // An empty result tells FaultText to use the fault's own what() unchanged.
        default:
            return {};
    }
}

}  // namespace

std::string FaultText(const text::InputFault& fault, std::string_view wordOption) {
    const std::string description = OptionDescription(fault.code(), wordOption);
    // Only codes that OptionDescription words get placed; every other input fault is reported
    // exactly as the engine built it.
    if (description.empty()) return fault.what();
    return text::PlacedText(description, fault.source(), fault.line(), fault.text());
}

std::string FaultText(const platform::SystemFault& fault) {
    using platform::SystemFaultCode;
    // Each case below starts from what() and adds the advice that fits the code; unlisted codes
    // return what() alone.
    std::string text = fault.what();
    switch (fault.code()) {
        case SystemFaultCode::WriteToFifo:
        case SystemFaultCode::WriteToDevice:
            return text + " Name '-' to write to standard output.";
        case SystemFaultCode::ExportOverDatabase:
            return text + " Name another file for the export.";
        case SystemFaultCode::ExportOverNonText:
            return text + " Use --force to replace it.";
        case SystemFaultCode::ImportWouldEmpty:
            // Only --replace empties the dictionary.
            return fault.file() +
                   " holds no entries, and --replace would leave the dictionary "
                   "empty; nothing was changed. Add --force to empty it.";
        case SystemFaultCode::ModelMissing:
            return text + "; install it, or name one with --model";
        default:
            return text;
    }
}

std::string FaultText(const join::ModelFault& fault) {
    std::string text = fault.what();
    if (fault.code() == join::ModelFaultCode::OtherBuild) text += ", or name it with --model";
    return text;
}

std::string FaultTextOf(const std::exception& error) {
    // An input fault reaching here is worded with the default option, "--only".
    if (const auto* fault = dynamic_cast<const text::InputFault*>(&error)) return FaultText(*fault);
    if (const auto* fault = dynamic_cast<const platform::SystemFault*>(&error))
        return FaultText(*fault);
    if (const auto* fault = dynamic_cast<const join::ModelFault*>(&error)) return FaultText(*fault);
    return error.what();
}

}  // namespace zelk::tool
