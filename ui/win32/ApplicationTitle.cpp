/*
 * Keeps the application title in one function-local static, filled on first use with the program
 * file's name without its extension; the setter replaces it for every later caller.
 */
#include "ui/win32/ApplicationTitle.h"

#include <windows.h>

#include <filesystem>

namespace zelk::ui::win32 {
namespace {

std::wstring& Title() {
    static std::wstring title = [] {
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        return std::filesystem::path(path).stem().wstring();
    }();
    return title;
}

}  // namespace

std::wstring ApplicationTitle() {
    return Title();
}

void SetApplicationTitle(std::wstring_view title) {
    Title() = title;
}

}  // namespace zelk::ui::win32
