#pragma once

// The values that cross between the engine and the page's JavaScript: text
// as UTF-16 code units, files as bytes, faults as {code, line, text,
// source} (a fault of the system's: {code, source, values}) whose words the
// page chooses by the code.

#include <emscripten/val.h>

#include <cstddef>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "join/ModelFile.h"
#include "platform/SystemFault.h"
#include "text/InputFault.h"

namespace zelk::web {

using emscripten::val;

val Fault(const text::InputFault& error);
val Fault(const join::ModelFault& error);
val Fault(const platform::SystemFault& error);
// A fault that is no fault of the input: the engine's own message.
val Fault(const std::exception& error);
val FaultResult(val fault);

// {fault} for a fault, or the value made by body.
template <typename Body>
val Checked(Body body) {
    try {
        return body();
    } catch (const join::ModelFault& error) {
        return FaultResult(Fault(error));
    } catch (const text::InputFault& error) {
        return FaultResult(Fault(error));
    } catch (const platform::SystemFault& error) {
        return FaultResult(Fault(error));
    } catch (const std::exception& error) {
        return FaultResult(Fault(error));
    }
}

// A JavaScript string of the code units, as they are.
val JsString(std::u16string_view text);

std::size_t LengthOf(const val& array);
// Copies a Uint8Array into memory of its length.
void CopyBytes(const val& array, std::span<std::byte> into);
// The bytes of a Uint8Array.
std::string BytesOf(const val& array);

}  // namespace zelk::web
