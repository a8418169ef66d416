// zelk-setup-helper: what the installer and the uninstaller need of Windows
// that NSIS cannot do by itself. Each answers by its exit status.
//   zelk-setup-helper same-folder A B     0 when A and B name the same folder,
//                                         however each is spelled (slashes,
//                                         ".", "..", doubled separators,
//                                         case, a trailing separator, short
//                                         names), whether or not it exists;
//                                         1 when not
//   zelk-setup-helper record FOLDER NAME...
//                                         adds the SHA-256 of each file NAME
//                                         of FOLDER to the installer's marker
//                                         there, which the installer has
//                                         written; 0, or 1 when a file cannot
//                                         be read or the marker written
//   zelk-setup-helper remove FOLDER       deletes each file the marker lists
//                                         whose bytes are still those
//                                         recorded, and the marker; prints
//                                         the names of those kept (changed
//                                         since, or not deletable), one a
//                                         line: 0 when none was kept, 3 when
//                                         some were, 1 without a marker
// Any other call: 2.
#include <windows.h>
// (After windows.h, whose types it uses.)
#include <bcrypt.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kMarker[] = L"zelk-installed.txt";

std::wstring Trimmed(std::wstring path) {
    // One separator, the system's, wherever one or more stand (but the two
    // that start a network path).
    std::wstring out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const wchar_t c = path[i] == L'/' ? L'\\' : path[i];
        if (c == L'\\' && i > 1 && !out.empty() && out.back() == L'\\') continue;
        out += c;
    }
    return out;
}

std::optional<std::wstring> FullPath(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return std::nullopt;
    std::wstring full(size, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (written == 0 || written >= size) return std::nullopt;
    full.resize(written);
    return full;
}

// The long form of the part of path that exists, the rest as it is named.
std::wstring LongPath(const std::wstring& path) {
    std::wstring head = path;
    std::wstring tail;
    while (!head.empty()) {
        const DWORD size = GetLongPathNameW(head.c_str(), nullptr, 0);
        if (size != 0) {
            std::wstring longHead(size, L'\0');
            const DWORD written = GetLongPathNameW(head.c_str(), longHead.data(), size);
            if (written != 0 && written < size) {
                longHead.resize(written);
                if (!longHead.empty() && longHead.back() == L'\\' && !tail.empty())
                    longHead.pop_back();
                return longHead + tail;
            }
        }
        const std::size_t cut = head.find_last_of(L'\\');
        if (cut == std::wstring::npos || cut + 1 == head.size()) break;
        tail = head.substr(cut) + tail;
        head.resize(cut);
        if (head.size() == 2 && head[1] == L':') head += L'\\';  // a drive's root
    }
    return path;
}

// The one spelling of a folder's path: full, long, without a trailing
// separator (but a drive's root), compared without case.
std::optional<std::wstring> Normal(const wchar_t* path) {
    std::optional<std::wstring> full = FullPath(Trimmed(path));
    if (!full) return std::nullopt;
    std::wstring normal = LongPath(*full);
    while (normal.size() > 3 && normal.back() == L'\\') normal.pop_back();
    return normal;
}

int SameFolder(const wchar_t* a, const wchar_t* b) {
    const std::optional<std::wstring> first = Normal(a);
    const std::optional<std::wstring> second = Normal(b);
    if (!first || !second) return 2;
    const int compared =
        CompareStringOrdinal(first->c_str(), static_cast<int>(first->size()), second->c_str(),
                             static_cast<int>(second->size()), TRUE);
    return compared == CSTR_EQUAL ? 0 : 1;
}

std::wstring Join(const std::wstring& folder, const std::wstring& name) {
    return folder + (folder.empty() || folder.back() == L'\\' ? L"" : L"\\") + name;
}

// The SHA-256 of a file's bytes in hex, or nothing when it cannot be read.
std::optional<std::string> FileSha256(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    std::optional<std::string> hex;
    if (BCRYPT_SUCCESS(
            BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) &&
        BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0, nullptr, 0, 0))) {
        std::vector<unsigned char> buffer(1 << 16);
        DWORD read = 0;
        bool whole = true;
        while (true) {
            if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr)) {
                whole = false;
                break;
            }
            if (read == 0) break;
            if (!BCRYPT_SUCCESS(BCryptHashData(hash, buffer.data(), read, 0))) {
                whole = false;
                break;
            }
        }
        unsigned char digest[32];
        if (whole && BCRYPT_SUCCESS(BCryptFinishHash(hash, digest, sizeof digest, 0))) {
            constexpr char kHex[] = "0123456789abcdef";
            hex.emplace();
            for (const unsigned char byte : digest) {
                *hex += kHex[byte >> 4];
                *hex += kHex[byte & 15];
            }
        }
        BCryptDestroyHash(hash);
    }
    if (algorithm) BCryptCloseAlgorithmProvider(algorithm, 0);
    CloseHandle(file);
    return hex;
}

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

std::wstring Wide(const std::string& text) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

// The marker: the installer's line, then "SHA-256  NAME" for each file.
int Record(const std::wstring& folder, int count, wchar_t** names) {
    std::string lines;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> sha256 = FileSha256(Join(folder, names[i]));
        if (!sha256) return 1;
        lines += *sha256 + "  " + Utf8(names[i]) + "\r\n";
    }
    const HANDLE marker = CreateFileW(Join(folder, kMarker).c_str(), FILE_APPEND_DATA, 0, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (marker == INVALID_HANDLE_VALUE) return 1;
    DWORD written = 0;
    const bool whole =
        WriteFile(marker, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr) &&
        written == lines.size();
    return CloseHandle(marker) && whole ? 0 : 1;
}

std::optional<std::string> ReadMarker(const std::wstring& folder) {
    const HANDLE file = CreateFileW(Join(folder, kMarker).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::string text;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        text.append(buffer, read);
    CloseHandle(file);
    return text;
}

int Remove(const std::wstring& folder) {
    const std::optional<std::string> marker = ReadMarker(folder);
    if (!marker) return 1;
    bool kept = false;
    for (std::size_t start = 0; start < marker->size();) {
        std::size_t end = marker->find('\n', start);
        if (end == std::string::npos) end = marker->size();
        std::string line = marker->substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only the lines of a checksum and a name: the installer's own line
        // names no file.
        if (line.size() < 67 || line.compare(64, 2, "  ") != 0 ||
            line.find_first_not_of("0123456789abcdef") < 64)
            continue;
        const std::wstring name = Wide(line.substr(66));
        if (name.find_first_of(L"\\/:") != std::wstring::npos) continue;  // never outside
        const std::wstring path = Join(folder, name);
        if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
        const std::optional<std::string> sha256 = FileSha256(path);
        if (sha256 && *sha256 == line.substr(0, 64) && DeleteFileW(path.c_str())) continue;
        kept = true;
        std::printf("%s\n", Utf8(name).c_str());
    }
    DeleteFileW(Join(folder, kMarker).c_str());
    return kept ? 3 : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    if (command == L"same-folder" && argc == 4) return SameFolder(argv[2], argv[3]);
    if (command == L"record" && argc >= 3) return Record(argv[2], argc - 3, argv + 3);
    if (command == L"remove" && argc == 3) return Remove(argv[2]);
    std::fputs("usage: zelk-setup-helper same-folder A B | record FOLDER NAME... | remove FOLDER\n",
               stderr);
    return 2;
}
