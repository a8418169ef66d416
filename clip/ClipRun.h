#pragma once

#include <optional>
#include <span>
#include <string>

namespace zelk::clip {

// What zelk-clip needs of the system it runs on: the clipboard, and a way to
// tell the user something without a console (a notification on Linux, a
// message box on Windows).
class Desktop {
  public:
    virtual ~Desktop() = default;
    // The clipboard's text; nothing when it holds none.
    virtual std::optional<std::u16string> ClipboardText() = 0;
    virtual void PutOnClipboard(const std::u16string& text) = 0;
    // Something gone wrong, or left as it was, in a sentence for the user.
    virtual void Tell(const std::string& message) = 0;
    // The help or the version, where a command line shows them.
    virtual void Show(const std::string& text) = 0;
};

// One run: the clipboard's text split (or read back) and put back, or what
// kept it from that told. The exit status: 0 when the clipboard took the
// new text or was left as it was, 1 on a failure, 2 on a mistake in the
// command line; replaced is set when the clipboard took new text.
int RunClip(std::span<char* const> arguments, Desktop& desktop, bool& replaced);

}  // namespace zelk::clip
