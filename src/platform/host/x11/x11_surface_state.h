// The show state of one surface as the layer asked for it and as the window manager
// reports it, and which reported changes were the user's.
//
// A change the layer asked for passes through intermediate states (a hidden window being
// restored maximized is mapped first); those are not the user's doing and are not reported
// while the window settles. A change that arrives otherwise was made by the user through
// the window manager and becomes a request (minimize, maximize, restore) plus a
// report of the new state.
#pragma once

#include "platform/base/win_types.h"
#include "platform/host/host.h"

#include <cstdint>
#include <optional>

namespace platform::x11 {

class SurfaceStateTracker {
public:
    static constexpr std::uint64_t kSettleMilliseconds = 1000;

    struct Outcome {
        std::optional<WindowManagerRequest> request;
        bool report = false;
    };

    void Request(ShowState state, std::uint64_t now);
    Outcome Observe(ShowState state, std::uint64_t now);

    [[nodiscard]] ShowState Requested() const { return m_requested; }
    [[nodiscard]] ShowState Observed() const { return m_observed; }
    // The state the layer knows of: asked for by it, or reported to it.
    [[nodiscard]] ShowState Reported() const { return m_reported; }

private:
    ShowState m_requested = ShowState::Hidden;
    ShowState m_observed = ShowState::Hidden;
    ShowState m_reported = ShowState::Hidden;
    std::uint64_t m_settleUntil = 0;
};

}  // namespace platform::x11
