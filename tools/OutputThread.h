#pragma once

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "base/Unicode.h"

namespace zelk::tool {

// A stream written with UTF-16 text, which a thread of its own converts to
// UTF-8 and writes while the caller makes what comes next. It holds two
// parts at the most: a caller that makes text faster than the stream takes
// it waits, as it would on the stream itself. Parts are written in the
// order given; a failed write (WriteAll's fault) is raised by the next
// Write or by Finish, and nothing more is written after it.
class OutputThread {
  public:
    OutputThread(std::FILE* stream, std::string name, base::InvalidBytes invalid);
    // Waits for what was given to be written, or to fail.
    ~OutputThread();
    OutputThread(const OutputThread&) = delete;
    OutputThread& operator=(const OutputThread&) = delete;

    void Write(std::u16string_view text);
    // Waits for everything to be written, then flushes and closes the
    // stream (FinishOutput).
    void Finish();

  private:
    static constexpr std::size_t kHeld = 2;

    void Run();
    // Raises the fault of a write, once there is one.
    void RaiseFault();

    std::FILE* stream_;
    std::string name_;
    base::InvalidBytes invalid_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::u16string> parts_;  // given and not yet written, the first being written
    std::deque<std::u16string> spare_;  // written, kept for their room
    bool ending_ = false;
    std::exception_ptr fault_;
    std::thread thread_;  // last: started once the rest is made
};

}  // namespace zelk::tool
