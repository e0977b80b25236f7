// The GLib main context, driven from the host's own wait.
//
// GDBus delivers its replies, method calls and signals through the default main
// context. Nothing iterates that context on its own: before the host sleeps, the context's
// descriptors join the poll and its next timeout shortens the wait; after the poll, ready
// sources are dispatched. No thread is started and an idle context adds no wake-ups.
#pragma once

#include <poll.h>

#include <cstddef>
#include <vector>

namespace platform::x11 {

class GlibLoop {
public:
    GlibLoop() = default;
    GlibLoop(const GlibLoop&) = delete;
    GlibLoop& operator=(const GlibLoop&) = delete;

    // Dispatches whatever is ready now, without waiting.
    void DispatchReady();

    // Appends the context's descriptors to `descriptors` and lowers `timeoutMilliseconds`
    // (-1: none) to the context's own; Finish must follow the poll.
    void Prepare(std::vector<pollfd>& descriptors, int& timeoutMilliseconds);
    // Dispatches the sources that the poll, whose results `descriptors` holds from
    // `first` on, made ready.
    void Finish(const std::vector<pollfd>& descriptors, std::size_t first);

private:
    bool m_prepared = false;
    int m_priority = 0;
    std::size_t m_count = 0;
};

}  // namespace platform::x11
