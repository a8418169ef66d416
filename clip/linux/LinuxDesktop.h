#pragma once

#include <QGuiApplication>
#include <memory>

#include "clip/ClipRun.h"

namespace zelk::clip {

// The clipboard of the desktop zelk-clip runs on, reached at its first use
// (--help needs no display): Wayland's through wl-clipboard (wl-paste, and
// wl-copy, which serves what it copies) where a Wayland session has it,
// else X11's through Qt, whose selection this process owns and serves until
// another program takes it over (Serve). The user is told through a desktop
// notification (notify-send).
class LinuxDesktop : public Desktop {
  public:
    LinuxDesktop(int& argc, char** argv) : argc_(argc), argv_(argv) {}

    std::optional<std::u16string> ClipboardText() override;
    void PutOnClipboard(const std::u16string& text) override;
    void Tell(const std::string& message) override;
    void Show(const std::string& text) override;
    // Answers for the clipboard X11 took the text on until another program
    // takes it over; at once under Wayland, where wl-copy answers.
    void Serve();

  private:
    void Connect();

    int& argc_;
    char** argv_;
    bool wayland_ = false;
    std::unique_ptr<QGuiApplication> application_;
};

// A desktop notification, where notify-send can give one.
void Notify(const std::string& message);

}  // namespace zelk::clip
