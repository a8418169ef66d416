#include "engine/JsValues.h"

#include <algorithm>
#include <cstdint>

#include "base/Unicode.h"

namespace zelk::web {

val Fault(const text::InputFault& error) {
    val fault = val::object();
    fault.set("code", std::string(text::CodeName(error.code())));
    fault.set("line", static_cast<double>(error.line()));
    fault.set("text", base::Utf8ToUtf16(error.text()));
    fault.set("source", base::Utf8ToUtf16(error.source()));
    return fault;
}

val Fault(const std::exception& error) {
    val fault = val::object();
    fault.set("code", std::string("Engine"));
    fault.set("text", base::Utf8ToUtf16(error.what()));
    return fault;
}

val Fault(const join::ModelFault& error) {
    val fault = val::object();
    fault.set("code", std::string(join::ModelFaultName(error.code())));
    return fault;
}

val Fault(const platform::SystemFault& error) {
    val fault = val::object();
    fault.set("code", std::string(platform::SystemFaultName(error.code())));
    fault.set("source", base::Utf8ToUtf16(error.file()));
    val values = val::array();
    for (const std::string& value : error.values())
        values.call<void>("push", base::Utf8ToUtf16(value));
    fault.set("values", values);
    return fault;
}

val FaultResult(val fault) {
    val result = val::object();
    result.set("fault", std::move(fault));
    return result;
}

// A JavaScript string of the code units, as they are: made by
// String.fromCharCode over views of the engine's memory, a part at a time,
// which is many times faster for long text than a unit at a time.
val JsString(std::u16string_view text) {
    static const val fromCharCode = val::global("String")["fromCharCode"];
    constexpr std::size_t kPart = 8192;  // the arguments one call may take
    const auto* units = reinterpret_cast<const std::uint16_t*>(text.data());
    val result = val("");
    for (std::size_t at = 0; at < text.size(); at += kPart) {
        const std::size_t count = std::min(kPart, text.size() - at);
        val part = fromCharCode.call<val>("apply", val::null(),
                                          val(emscripten::typed_memory_view(count, units + at)));
        result = at == 0 ? part : result.call<val>("concat", part);
    }
    return result;
}

std::size_t LengthOf(const val& array) {
    return array["length"].as<std::size_t>();
}

// Copies a Uint8Array into memory of its length.
void CopyBytes(const val& array, std::span<std::byte> into) {
    val(emscripten::typed_memory_view(into.size(), reinterpret_cast<std::uint8_t*>(into.data())))
        .call<void>("set", array);
}

// The bytes of a Uint8Array.
std::string BytesOf(const val& array) {
    std::string bytes(LengthOf(array), '\0');
    CopyBytes(array, std::as_writable_bytes(std::span(bytes)));
    return bytes;
}

}  // namespace zelk::web
