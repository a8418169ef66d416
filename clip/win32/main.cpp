// zelk-clip.exe: a program of the Windows subsystem with no window of its
// own and no console, started by a shortcut's hot key.
#include <windows.h>
#include <shellapi.h>

#include <span>
#include <string>
#include <vector>

#include "base/Unicode.h"
#include "clip/win32/Win32Desktop.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        const std::wstring argument = wide[i];
        arguments.push_back(
            zelk::base::Utf16ToUtf8(std::u16string(argument.begin(), argument.end())));
    }
    LocalFree(wide);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    zelk::clip::Win32Desktop desktop;
    bool replaced = false;
    return zelk::clip::RunClip(pointers, desktop, replaced);
}
