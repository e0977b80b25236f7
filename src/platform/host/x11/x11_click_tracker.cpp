/*
 * Decides whether a button press completes a double click by comparing it with the remembered
 * previous press; every press becomes the remembered one.
 */
#include "platform/host/x11/x11_click_tracker.h"

#include <cstdlib>

namespace platform::x11 {

bool ClickTracker::IsDoubleClick(std::uint64_t target, unsigned int button, std::uint32_t time, int x, int y)
{
    // Unsigned 32-bit subtraction survives the clock's wrap: presses at 4294967200 and 100 are 196
    // ms apart.
    const bool doubleClick = m_havePrevious && target == m_target && button == m_button &&
                             static_cast<std::uint32_t>(time - m_time) <= kIntervalMilliseconds &&
                             std::abs(x - m_x) <= kDistance && std::abs(y - m_y) <= kDistance;
    // A completed double click forgets the previous press, so a third quick press counts as
    // single.
    m_havePrevious = !doubleClick;
    m_target = target;
    m_button = button;
    m_time = time;
    m_x = x;
    m_y = y;
    return doubleClick;
}

}  // namespace platform::x11
