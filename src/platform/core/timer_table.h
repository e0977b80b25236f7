// The timers of one desktop: each (window, id) pair fires every interval on the host's clock.
// A timer that fires is rescheduled before its window sees WM_TIMER, and the caller gets a
// copy of what fired, so a handler may set or kill any timer, its own included.
#pragma once

#include "platform/base/win_types.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

class TimerTable {
public:
    struct Fired {
        HWND window = nullptr;
        std::uintptr_t id = 0;
    };

    // Sets a timer, or restarts the one the window already has under that id.
    void Set(HWND window, std::uintptr_t id, UINT intervalMilliseconds, std::uint64_t now);
    bool Kill(HWND window, std::uintptr_t id);
    void KillAllOf(HWND window);
    [[nodiscard]] std::optional<std::uint64_t> NextDue() const;
    // The timer most overdue at `now`, already rescheduled; none when nothing is due.
    std::optional<Fired> TakeDue(std::uint64_t now);

private:
    struct Timer {
        HWND window = nullptr;
        std::uintptr_t id = 0;
        UINT interval = 0;
        std::uint64_t due = 0;
    };
    std::vector<Timer> m_timers;
};

}  // namespace platform
