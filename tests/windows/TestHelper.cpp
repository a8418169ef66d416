// zelk-test-helper: what the Windows checks need of Windows that no shell
// gives under wine.
//   zelk-test-helper hold FILE          opens FILE sharing nothing, says
//                                       "holding", and keeps it until its
//                                       standard input ends
//   zelk-test-helper run PROGRAM ARG... runs PROGRAM with the ARGs, "\uD800"
//                                       in one standing for a lone surrogate;
//                                       its exit status is PROGRAM's
#include <windows.h>

#include <cstdio>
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

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "hold") return Hold(argv[2]);
    if (argc >= 3 && std::string(argv[1]) == "run") return Run(argc, argv);
    std::fputs("usage: zelk-test-helper hold FILE | run PROGRAM ARG...\n", stderr);
    return 2;
}
