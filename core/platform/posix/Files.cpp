#include "platform/Files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

namespace zelk::platform {

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Runs a system call again while a signal interrupts it.
template <typename Call>
auto Retried(Call call) {
    decltype(call()) result;
    do result = call();
    while (result == -1 && errno == EINTR);
    return result;
}

}  // namespace

NewFile::NewFile(const std::filesystem::path& path, std::error_code& error) : path_(path) {
    handle_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    error = handle_ == -1 ? LastError() : std::error_code();
    if (!error) TakePermissionsOf({});
}

NewFile::~NewFile() {
    if (handle_ == -1 || finished_) return;
    ::close(static_cast<int>(handle_));
    ::unlink(path_.c_str());
}

void NewFile::TakePermissionsOf(const std::filesystem::path& original) {
    struct stat status {};
    mode_t mode;
    if (!original.empty() && ::stat(original.c_str(), &status) == 0) {
        mode = status.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(static_cast<int>(handle_), mode);
}

std::error_code NewFile::Write(std::string_view bytes) {
    const int fd = static_cast<int>(handle_);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t written =
            Retried([&] { return ::write(fd, bytes.data() + done, bytes.size() - done); });
        if (written < 0) return LastError();
        done += static_cast<std::size_t>(written);
    }
    return {};
}

std::error_code NewFile::Finish() {
    const int fd = static_cast<int>(handle_);
    if (::fsync(fd) != 0) return LastError();
    finished_ = true;
    if (::close(fd) != 0) {
        finished_ = false;
        handle_ = -1;
        const std::error_code error = LastError();
        ::unlink(path_.c_str());
        return error;
    }
    return {};
}

std::error_code ReplaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

bool OpenFilesCanBeReplaced() {
    return true;  // the opener keeps the old file
}

std::error_code PlaceIfAbsent(const std::filesystem::path& from, const std::filesystem::path& to) {
    // A hard link fails when the name is taken, where a rename would replace.
    if (::link(from.c_str(), to.c_str()) != 0) return LastError();
    ::unlink(from.c_str());
    return {};
}

bool CanCreateFilesIn(const std::filesystem::path& folder) {
    return ::access(folder.c_str(), W_OK) == 0;
}

bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

namespace {

// Opens path for reading without waiting for a writer (opening a FIFO
// would) and tells what it is: a folder is refused (is_a_directory), and so
// is anything but a regular file, or a FIFO where fifos is set
// (not_supported). -1 with error set when refused.
int OpenWithoutWaiting(const std::filesystem::path& path, bool fifos, struct stat& status,
                       std::error_code& error) {
    const int fd = Retried([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); });
    if (fd == -1) {
        error = LastError();
        return -1;
    }
    if (::fstat(fd, &status) != 0) {
        error = LastError();
    } else if (S_ISDIR(status.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
    } else if (!S_ISREG(status.st_mode) && !(fifos && S_ISFIFO(status.st_mode))) {
        error = std::make_error_code(std::errc::not_supported);  // a device, a socket
    } else {
        error.clear();
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace

std::FILE* OpenForReading(const std::filesystem::path& path, std::error_code& error) {
    struct stat status {};
    const int fd = OpenWithoutWaiting(path, true, status, error);
    if (fd == -1) return nullptr;
    const auto fail = [&](std::error_code code) -> std::FILE* {
        ::close(fd);
        error = code;
        return nullptr;
    };
    int first = EOF;  // a pipe's first byte, read to learn whether anything writes to it
    if (S_ISFIFO(status.st_mode)) {
        unsigned char byte = 0;
        const ssize_t count = Retried([&] { return ::read(fd, &byte, 1); });
        if (count == 0) return fail(std::make_error_code(std::errc::no_such_device_or_address));
        if (count < 0 && errno != EAGAIN) return fail(LastError());
        if (count == 1) first = byte;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) return fail(LastError());
    if (first != EOF) std::ungetc(first, file);
    return file;
}

std::byte* AllocateFileMemory(std::size_t size) {
    if (size == 0) return nullptr;
    void* memory =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
        // Large pages where the system gives them, all made ready at once: each
        // is only advice, which a system without it ignores.
#ifdef MADV_HUGEPAGE
    ::madvise(memory, size, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    ::madvise(memory, size, MADV_POPULATE_WRITE);
#endif
    return static_cast<std::byte*>(memory);
}

void FreeFileMemory(std::byte* memory, std::size_t size) noexcept {
    if (memory) ::munmap(memory, size);
}

std::error_code ReadRegularFile(const std::filesystem::path& path, FileBytes& out) {
    std::error_code error;
    struct stat status {};
    const int fd = OpenWithoutWaiting(path, false, status, error);
    if (fd == -1) return error;
    out.assign(static_cast<std::size_t>(status.st_size));
    const std::span<std::byte> bytes = out.writable();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count =
            Retried([&] { return ::read(fd, bytes.data() + done, bytes.size() - done); });
        if (count < 0) {
            error = LastError();
            break;
        }
        if (count == 0) break;  // cut short since it was measured
        done += static_cast<std::size_t>(count);
    }
    out.shorten(done);
    ::close(fd);
    return error;
}

}  // namespace zelk::platform
