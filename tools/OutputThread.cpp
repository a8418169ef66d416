/*
 * Writes UTF-16 text from a worker thread. Write queues a copy, at most two at a time. Run
 * converts the first part to UTF-8 and writes it outside the lock. Finish waits for the queue to
 * empty, then flushes and closes. Written strings are kept as spares so their storage is reused.
 * The first failure is stored and rethrown to the caller.
 */
#include "tools/OutputThread.h"

#include "tools/OutputFiles.h"

namespace zelk::tool {

OutputThread::OutputThread(std::FILE* stream, std::string name, base::InvalidBytes invalid)
    : stream_(stream), name_(std::move(name)), invalid_(invalid), thread_([this] { Run(); }) {}

OutputThread::~OutputThread() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void OutputThread::Write(std::u16string_view text) {
    if (text.empty()) return;
    std::unique_lock lock(mutex_);
    // A full queue blocks the caller until the writer takes a part or has failed.
    changed_.wait(lock, [this] { return parts_.size() < kHeld || fault_; });
    RaiseFault();
    std::u16string part;
    if (!spare_.empty()) {
        part = std::move(spare_.front());
        spare_.pop_front();
    }
    part.assign(text);
    parts_.push_back(std::move(part));
    changed_.notify_all();
}

void OutputThread::Finish() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return parts_.empty() || fault_; });
        RaiseFault();
    }
    FinishOutput(stream_, name_);
}

void OutputThread::RaiseFault() {
    if (fault_) std::rethrow_exception(fault_);
}

void OutputThread::Run() {
    std::string bytes;  // one buffer for every part
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !parts_.empty() || ending_; });
        // Ending with nothing queued stops the thread. Parts still queued are written first, even
        // after ending is set.
        if (parts_.empty()) return;
        // The part stays first in line while it is written, so that Finish
        // waits for it.
        const std::u16string_view part = parts_.front();
        lock.unlock();
        std::exception_ptr fault;
        try {
            bytes.clear();
            base::AppendUtf16AsUtf8(part, bytes, invalid_);
            WriteAll(stream_, bytes, name_);
        } catch (...) {
            fault = std::current_exception();
        }
        lock.lock();
        spare_.push_back(std::move(parts_.front()));
        parts_.pop_front();
        changed_.notify_all();
        if (fault) {
            fault_ = fault;
            // After a fault the queue is dropped and the thread ends. Waiters in Write and Finish
            // wake on fault_ and rethrow it.
            parts_.clear();
            return;
        }
    }
}

}  // namespace zelk::tool
