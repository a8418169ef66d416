#pragma once

#include <string>
#include <string_view>

namespace zelk::ui::win32 {
// Windows' wide characters are UTF-16 units, as the window's behaviour
// holds text: the same units under another type.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring ToWide(std::u16string_view text) {
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

inline std::u16string ToUtf16(std::wstring_view text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

}  // namespace zelk::ui::win32
