/*
 * Windows' clipboard is read and written here as UTF-16 text, and message boxes are shown to the
 * user. Each clipboard call opens the clipboard through OpenClipboardScope, which retries while
 * another program holds it and closes it again when the call returns or throws. Messages arrive as
 * UTF-8 and are widened for the wide-character API.
 */
#include "clip/win32/Win32Desktop.h"

#include <windows.h>

#include <stdexcept>

#include "base/Unicode.h"

namespace zelk::clip {

namespace {

// The clipboard, open for this program while it lives: another program may
// hold it for a moment, so it is asked again a few times.
class OpenClipboardScope {
  public:
    // Up to 20 tries, 25 ms apart (about half a second), before giving up with an error the caller
    // can show.
    OpenClipboardScope() {
        for (int attempt = 0; attempt < 20 && !open_; ++attempt) {
            open_ = OpenClipboard(nullptr) != 0;
            if (!open_) Sleep(25);
        }
        if (!open_) throw std::runtime_error("剪贴板正被别的程序占用，请稍后再试。");
    }
    // This runs only when the constructor returned, and the constructor returns only with the
    // clipboard open.
    ~OpenClipboardScope() { CloseClipboard(); }
    OpenClipboardScope(const OpenClipboardScope&) = delete;
    OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;

  private:
    bool open_ = false;
};

// wchar_t is 16 bits on Windows, so the UTF-16 units carry over one for one.
std::wstring Wide(const std::string& text) {
    const std::u16string units = base::Utf8ToUtf16(text);
    return std::wstring(units.begin(), units.end());
}

}  // namespace

std::optional<std::u16string> Win32Desktop::ClipboardText() {
    OpenClipboardScope open;
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data) return std::nullopt;
    const auto* text = static_cast<const char16_t*>(GlobalLock(data));
    if (!text) return std::nullopt;
    // The text ends at its first NUL, or where its memory does.
    const std::size_t most = GlobalSize(data) / sizeof(char16_t);
    std::size_t length = 0;
    while (length < most && text[length] != u'\0') ++length;
    // The copy is made before unlocking, while the memory is still pinned.
    std::u16string copy(text, length);
    GlobalUnlock(data);
    return copy;
}

void Win32Desktop::PutOnClipboard(const std::u16string& text) {
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
    if (!memory) throw std::runtime_error("内存不足，无法把结果放上剪贴板。");
    auto* units = static_cast<char16_t*>(GlobalLock(memory));
    text.copy(units, text.size());
    units[text.size()] = u'\0';
    GlobalUnlock(memory);
    OpenClipboardScope open;
    EmptyClipboard();
    // On success the system owns the memory, so it is freed only when the call fails.
    if (!SetClipboardData(CF_UNICODETEXT, memory)) {
        GlobalFree(memory);
        throw std::runtime_error("无法把结果放上剪贴板。");
    }
}

void Win32Desktop::Tell(const std::string& message) {
    MessageBoxW(nullptr, Wide(message).c_str(), L"澄墨拆字",
                MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

void Win32Desktop::Show(const std::string& text) {
    MessageBoxW(nullptr, Wide(text).c_str(), L"zelk-clip", MB_OK | MB_ICONINFORMATION);
}

}  // namespace zelk::clip
