// The host's wake-up pipe, and the termination signals that come through it.
//
// Wake() writes a byte that makes a blocked poll return; it is async-signal-safe. While a
// pipe listens for signals, SIGTERM, SIGINT and SIGHUP are caught by a handler that only
// marks the pipe and writes to it, so the end of the session is handled on the user
// interface thread like any other event.
#pragma once

#include <cstddef>

namespace platform::x11 {

class WakePipe {
public:
    WakePipe();
    ~WakePipe();
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    [[nodiscard]] bool Valid() const { return m_read >= 0; }
    [[nodiscard]] int ReadDescriptor() const { return m_read; }
    void Wake() const;

    // Starts catching SIGTERM, SIGINT and SIGHUP for this pipe.
    void ListenForTerminationSignals();
    struct Drained {
        bool woken = false;      // anything was written since the last call
        bool terminated = false; // a termination signal came since the last call
    };
    // Empties the pipe.
    Drained Drain();

private:
    int m_read = -1;
    int m_write = -1;
    int m_slot = -1;  // the pipe's place among those the signal handler writes to
};

}  // namespace platform::x11
