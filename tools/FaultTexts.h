#pragma once

#include <string>
#include <string_view>

#include "join/ModelFile.h"
#include "platform/SystemFault.h"
#include "text/InputFault.h"

namespace zelk::tool {

// The tools' English for the engine's faults: those of what an option gave
// (--mark, --join's separator, --only's words) name the option; the others
// are the engine's own.
// A fault of a word list is worded by the option that gave it (--only,
// --keep).
std::string FaultText(const text::InputFault& fault, std::string_view wordOption = "--only");
// A fault of a file, a folder or the database: one of writing where no
// file can be written says how to write to standard output.
std::string FaultText(const platform::SystemFault& fault);
// A join model's fault: one of another build says how to name a model.
std::string FaultText(const join::ModelFault& fault);
// Any of these faults as its FaultText; another exception's own text.
std::string FaultTextOf(const std::exception& error);

}  // namespace zelk::tool
