// zelk-clip on Linux. The work is done in a child process, which then keeps
// answering for X11's clipboard until another program takes it over; the
// command itself ends as soon as the clipboard holds the result, with the
// run's status, as xclip does, so that a key binding or a script goes on.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <span>

#include "clip/linux/LinuxDesktop.h"

namespace {

// The status the child sends, or 1 when it ended before sending one.
int AwaitChild(int ready) {
    unsigned char status = 0;
    ssize_t got;
    while ((got = read(ready, &status, 1)) < 0 && errno == EINTR) {
    }
    if (got == 1) return status;
    // It could not say why (the display refused it, say): said here.
    const std::string message = "zelk-clip 意外结束，剪贴板没有改变。";
    std::cerr << "zelk-clip: " << message << "\n";
    zelk::clip::Notify(message);
    return 1;
}

// The caller's streams let go, so that one who waits for them to close
// (out=$(zelk-clip)) waits no longer than for the command.
void LetStreamsGo() {
    std::cout.flush();
    std::cerr.flush();
    const int null = open("/dev/null", O_RDWR);
    for (int stream = 0; stream <= 2; ++stream) dup2(null, stream);
    if (null > 2) close(null);
}

}  // namespace

int main(int argc, char** argv) {
    int ready[2];
    if (pipe(ready) != 0) {
        std::perror("zelk-clip: pipe");
        return 1;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("zelk-clip: fork");
        return 1;
    }
    if (child > 0) {
        close(ready[1]);
        return AwaitChild(ready[0]);
    }
    close(ready[0]);
    setsid();  // it outlives the session of the key or the terminal
    zelk::clip::LinuxDesktop desktop(argc, argv);
    bool replaced = false;
    const int status = zelk::clip::RunClip(
        std::span<char* const>(argv + 1, static_cast<std::size_t>(argc - 1)), desktop, replaced);
    LetStreamsGo();
    const auto byte = static_cast<unsigned char>(status);
    while (write(ready[1], &byte, 1) < 0 && errno == EINTR) {
    }
    close(ready[1]);
    if (replaced) desktop.Serve();
    return status;
}
