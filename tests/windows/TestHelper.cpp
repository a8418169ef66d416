// zelk-test-helper: what the Windows checks need of Windows that no shell
// gives under wine.
//   zelk-test-helper hold FILE          opens FILE sharing nothing, says
//                                       "holding", and keeps it until its
//                                       standard input ends
//   zelk-test-helper run PROGRAM ARG... runs PROGRAM with the ARGs, "\uD800"
//                                       in one standing for a lone surrogate;
//                                       its exit status is PROGRAM's
//   zelk-test-helper text ID            prints the text of the window's
//                                       control ID (0: the window itself)
//   zelk-test-helper wait ID TEXT       waits until that text is TEXT (line
//                                       ends as LF on both sides), then
//                                       prints it
//   zelk-test-helper wait-shown ID      waits until that control is shown
//   zelk-test-helper short-path PATH    prints the short (8.3) form of the
//                                       existing PATH
//   zelk-test-helper clipboard          prints the clipboard's text (status
//                                       1 when it holds none)
//   zelk-test-helper clipboard-empty    empties the clipboard
//   zelk-test-helper box CAPTION        waits for a message box of that
//                                       caption, prints its text and
//                                       presses its OK
// The window is the program's main window (class TfrmMian). The waits last
// as long as it takes: the test's own limit ends a real hang, and what is
// awaited is said once on standard error so that the log names it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::wstring Wide(const char* text) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), size);
    wide.pop_back();
    return wide;
}

int Hold(const char* path) {
    const HANDLE file = CreateFileW(Wide(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "zelk-test-helper: cannot open %s (%lu)\n", path, GetLastError());
        return 1;
    }
    std::puts("holding");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    CloseHandle(file);
    return 0;
}

int Run(int argc, char** argv) {
    std::wstring commandLine;
    for (int i = 2; i < argc; ++i) {
        std::wstring argument = Wide(argv[i]);
        for (std::size_t at; (at = argument.find(L"\\uD800")) != std::wstring::npos;)
            argument.replace(at, 6, 1, static_cast<wchar_t>(0xD800));
        commandLine += (i > 2 ? L" \"" : L"\"") + argument + L"\"";
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "zelk-test-helper: cannot run %s (%lu)\n", argv[2], GetLastError());
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

std::string Narrow(std::wstring_view wide) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                        nullptr, nullptr);
    return text;
}

std::string WithLfLineEnds(std::string text) {
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    for (char& c : text)
        if (c == '\r') c = '\n';
    return text;
}

// The control of this identifier among the window's descendants (the
// controls sit in panels), or the window itself for 0; null while the
// window is not there.
HWND FindControl(int id) {
    const HWND window = FindWindowW(L"TfrmMian", nullptr);
    if (!window || id == 0) return window;
    struct Search {
        int id;
        HWND found = nullptr;
    } search{id};
    EnumChildWindows(
        window,
        [](HWND child, LPARAM context) -> BOOL {
            auto* search = reinterpret_cast<Search*>(context);
            if (GetDlgCtrlID(child) != search->id) return TRUE;
            search->found = child;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The control's text, its line ends made LF; nothing while it is not there.
bool ReadText(int id, std::string& text) {
    const HWND control = FindControl(id);
    if (!control) return false;
    const auto length = SendMessageW(control, WM_GETTEXTLENGTH, 0, 0);
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    wide.resize(static_cast<std::size_t>(
        SendMessageW(control, WM_GETTEXT, wide.size(), reinterpret_cast<LPARAM>(wide.data()))));
    text = WithLfLineEnds(Narrow(wide));
    return true;
}

void Print(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

int Text(int id) {
    std::string text;
    if (!ReadText(id, text)) {
        std::fprintf(stderr, "zelk-test-helper: no control %d\n", id);
        return 1;
    }
    Print(text);
    return 0;
}

// Polls, for the window is another program's and tells of no change.
template <typename Condition>
void WaitUntil(Condition done, const std::string& awaited) {
    if (done()) return;
    std::fprintf(stderr, "zelk-test-helper: waiting until %s\n", awaited.c_str());
    while (!done()) Sleep(50);
}

int WaitForText(int id, const char* awaited) {
    const std::string expected = WithLfLineEnds(awaited);
    std::string text;
    WaitUntil([&] { return ReadText(id, text) && text == expected; },
              "control " + std::to_string(id) + " reads \"" + expected + "\"");
    Print(text);
    return 0;
}

int WaitUntilShown(int id) {
    WaitUntil(
        [id] {
            const HWND control = FindControl(id);
            return control && IsWindowVisible(control);
        },
        "control " + std::to_string(id) + " is shown");
    return 0;
}

int ShortPath(const char* path) {
    const std::wstring wide = Wide(path);
    const DWORD size = GetShortPathNameW(wide.c_str(), nullptr, 0);
    std::wstring shortPath(size, L'\0');
    if (size == 0 || GetShortPathNameW(wide.c_str(), shortPath.data(), size) >= size) {
        std::fprintf(stderr, "zelk-test-helper: no short path of %s (%lu)\n", path, GetLastError());
        return 1;
    }
    shortPath.resize(size - 1);
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, shortPath.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, shortPath.c_str(), -1, narrow.data(), bytes, nullptr, nullptr);
    std::puts(narrow.c_str());
    return 0;
}

}  // namespace

int PrintClipboard() {
    if (!OpenClipboard(nullptr)) return 2;
    int status = 1;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            Print(Narrow(text));
            GlobalUnlock(data);
            status = 0;
        }
    }
    CloseClipboard();
    return status;
}

int EmptyTheClipboard() {
    if (!OpenClipboard(nullptr)) return 2;
    const bool emptied = EmptyClipboard() != 0;
    CloseClipboard();
    return emptied ? 0 : 1;
}

int AnswerBox(const char* caption) {
    const std::wstring wanted = Wide(caption);
    std::fprintf(stderr, "zelk-test-helper: waiting for a box '%s'\n", caption);
    HWND box = nullptr;
    while (!(box = FindWindowW(L"#32770", wanted.c_str()))) Sleep(100);
    // The box's text is its static control 0xFFFF; drawn once it is shown.
    while (!IsWindowVisible(box)) Sleep(100);
    wchar_t text[4096] = L"";
    GetDlgItemTextW(box, 0xFFFF, text, static_cast<int>(std::size(text)));
    Print(WithLfLineEnds(Narrow(text)));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "box") return AnswerBox(argv[2]);
    if (argc == 2 && std::string(argv[1]) == "clipboard") return PrintClipboard();
    if (argc == 2 && std::string(argv[1]) == "clipboard-empty") return EmptyTheClipboard();
    if (argc == 3 && std::string(argv[1]) == "hold") return Hold(argv[2]);
    if (argc >= 3 && std::string(argv[1]) == "run") return Run(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "text") return Text(std::atoi(argv[2]));
    if (argc == 4 && std::string(argv[1]) == "wait")
        return WaitForText(std::atoi(argv[2]), argv[3]);
    if (argc == 3 && std::string(argv[1]) == "wait-shown")
        return WaitUntilShown(std::atoi(argv[2]));
    if (argc == 3 && std::string(argv[1]) == "short-path") return ShortPath(argv[2]);
    std::fputs(
        "usage: zelk-test-helper hold FILE | run PROGRAM ARG... | text ID | wait ID TEXT |"
        " wait-shown ID | short-path PATH\n",
        stderr);
    return 2;
}
