// Double-click detection: a press of the same button on the same target within 500 ms
// and 4 pixels of the one before it. The press after a double click starts afresh.
#pragma once

#include <cstdint>

namespace platform::x11 {

class ClickTracker {
public:
    static constexpr std::uint32_t kIntervalMilliseconds = 500;
    static constexpr int kDistance = 4;

    // `time` is the server's millisecond clock, which wraps.
    bool IsDoubleClick(std::uint64_t target, unsigned int button, std::uint32_t time, int x, int y);

private:
    bool m_havePrevious = false;
    std::uint64_t m_target = 0;
    unsigned int m_button = 0;
    std::uint32_t m_time = 0;
    int m_x = 0;
    int m_y = 0;
};

}  // namespace platform::x11
