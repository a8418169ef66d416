#pragma once

#include "clip/ClipRun.h"

namespace zelk::clip {

// Windows' clipboard, which keeps what is put on it after the program ends,
// and message boxes to tell the user (the program has no console).
class Win32Desktop : public Desktop {
  public:
    std::optional<std::u16string> ClipboardText() override;
    void PutOnClipboard(const std::u16string& text) override;
    void Tell(const std::string& message) override;
    void Show(const std::string& text) override;
};

}  // namespace zelk::clip
