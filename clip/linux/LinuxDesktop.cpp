/*
 * Gives zelk-clip the Linux clipboard and notifications. Connect picks the backend on the first
 * clipboard use: wl-paste and wl-copy in a Wayland session where both are on PATH, otherwise Qt's
 * X11 clipboard through a QGuiApplication it creates. Messages go out through notify-send. Serve
 * keeps the process running while it owns the X11 clipboard, because on X11 the owner supplies the
 * pasted contents.
 */
#include "clip/linux/LinuxDesktop.h"

#include <spawn.h>
#include <sys/wait.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#include "base/Unicode.h"

// posix_spawnp receives this, so the child inherits the current environment.
extern char** environ;

namespace zelk::clip {

namespace {

// Runs a program found on PATH with the arguments; false when it cannot be
// started or ends in failure.
bool RunProgram(std::vector<std::string> arguments) {
    // argv points into the strings of the by-value vector, which stay alive until the spawn and
    // wait are done.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    // Only a normal exit with status 0 counts; a child killed by a signal is a failure.
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// For example, with PATH "/usr/bin:/bin" it checks /usr/bin/wl-copy (end 8, then 9 characters
// dropped) and then /bin/wl-copy (end clamped to 4). The error_code keeps an unreadable folder
// from throwing.
bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string_view folders = path ? path : "";
    while (!folders.empty()) {
        const std::size_t end = std::min(folders.find(':'), folders.size());
        std::error_code error;
        if (std::filesystem::exists(std::filesystem::path(folders.substr(0, end)) / program, error))
            return true;
        folders.remove_prefix(std::min(end + 1, folders.size()));
    }
    return false;
}

std::string ReadAll(std::FILE* pipe) {
    std::string text;
    char buffer[65536];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, count);
    return text;
}

}  // namespace

void LinuxDesktop::Connect() {
    // Once a backend is chosen, later calls do nothing, so every clipboard method can call this
    // first.
    if (wayland_ || application_) return;
    if (std::getenv("WAYLAND_DISPLAY") && OnPath("wl-copy") && OnPath("wl-paste")) {
        wayland_ = true;
        return;
    }
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        throw std::runtime_error(
            "没有可用的显示：zelk-clip 要在图形桌面里运行（X11，或装有 "
            "wl-clipboard 的 Wayland）。");
    }
    // X11, in a Wayland session without wl-clipboard through Xwayland.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The platform variable is set just before this line, because Qt picks its platform plugin
    // when the application is constructed.
    application_ = std::make_unique<QGuiApplication>(argc_, argv_);
}

std::optional<std::u16string> LinuxDesktop::ClipboardText() {
    Connect();
    if (wayland_) {
        // --no-newline keeps wl-paste from adding a line break that would make the text differ
        // from what was copied.
        std::FILE* pipe = popen("wl-paste --no-newline --type text 2>/dev/null", "r");
        if (!pipe) return std::nullopt;
        const std::string text = ReadAll(pipe);
        // A failed wl-paste is read as "no text", and whatever it wrote is discarded.
        if (pclose(pipe) != 0) return std::nullopt;  // no text on the clipboard
        return base::Utf8ToUtf16(text);
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasText()) return std::nullopt;
    return data->text().toStdU16String();
}

void LinuxDesktop::PutOnClipboard(const std::u16string& text) {
    Connect();
    if (wayland_) {
        std::FILE* pipe = popen("wl-copy --type 'text/plain;charset=utf-8'", "w");
        const std::string bytes = base::Utf16ToUtf8(text);
        if (!pipe) throw std::runtime_error("wl-copy 无法启动。");
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), pipe) == bytes.size();
        // pclose waits for wl-copy to take the text, so both its exit status and a short write
        // count as failure.
        if (pclose(pipe) != 0 || !written) throw std::runtime_error("wl-copy 没有收下文字。");
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(text), QClipboard::Clipboard);
}

// On Wayland there is no application, so this returns at once. On X11 it runs the event loop only
// while this process still owns the clipboard, and quits once another program takes ownership.
void LinuxDesktop::Serve() {
    if (!application_) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::changed, [clipboard](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) QGuiApplication::quit();
    });
    if (clipboard->ownsClipboard()) QGuiApplication::exec();
}

// RunProgram's result is ignored, so a missing notify-send is silent; Say has already written the
// message to standard error.
void Notify(const std::string& message) {
    RunProgram({"notify-send", "--app-name=澄墨拆字", "--icon=zelk", "澄墨拆字", message});
}

void LinuxDesktop::Tell(const std::string& message) {
    Notify(message);
}

void LinuxDesktop::Show(const std::string& text) {
    std::cout << text << std::flush;
}

}  // namespace zelk::clip
