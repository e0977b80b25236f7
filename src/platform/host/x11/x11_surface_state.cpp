/*
 * Implements the tracker's two inputs. Request records what the layer asked for and opens a
 * settling period. Observe compares each state read back from the window manager against that
 * request and decides whether to report it and whether it was a user change to turn into a
 * request.
 */
#include "platform/host/x11/x11_surface_state.h"

namespace platform::x11 {

namespace {

// Turns a user's change into the request it stands for; e.g. Minimized to Maximized is Restore,
// Normal to Maximized is Maximize, and Hidden to Normal yields none.
std::optional<WindowManagerRequest> RequestFor(ShowState previous, ShowState next)
{
    switch (next) {
    case ShowState::Minimized:
        return WindowManagerRequest::Minimize;
    case ShowState::Maximized:
        return previous == ShowState::Minimized ? WindowManagerRequest::Restore : WindowManagerRequest::Maximize;
    case ShowState::Normal:
        return previous == ShowState::Hidden ? std::nullopt
                                             : std::optional<WindowManagerRequest>(WindowManagerRequest::Restore);
    case ShowState::Hidden:
        break;
    }
    return std::nullopt;
}

}  // namespace

void SurfaceStateTracker::Request(ShowState state, std::uint64_t now)
{
    // What was reported may lag behind requests still on their way, so a request settles
    // unless it repeats the one before and the window is there already.
    const bool alreadyThere = state == m_requested && state == m_observed;
    m_requested = state;
    m_reported = state;
    // E.g. a new request at now=5000 settles until 6000, and during that time observed states
    // other than the requested one count as intermediate.
    m_settleUntil = alreadyThere ? 0 : now + kSettleMilliseconds;
}

SurfaceStateTracker::Outcome SurfaceStateTracker::Observe(ShowState state, std::uint64_t now)
{
    // A repeated observation changes nothing and reports nothing.
    if (state == m_observed) {
        return {};
    }
    const ShowState previous = m_observed;
    m_observed = state;
    if (state == m_requested) {
        m_settleUntil = 0;
        const bool report = state != m_reported;
        m_reported = state;
        return {std::nullopt, report};
    }
    // While settling, an intermediate state is remembered as observed but neither reported nor
    // treated as the user's.
    if (now < m_settleUntil) {
        return {};
    }
    // After settling, a state the layer didn't ask for is the user's, and it becomes the new
    // requested state.
    m_requested = state;
    const bool report = state != m_reported;
    m_reported = state;
    return {RequestFor(previous, state), report};
}

}  // namespace platform::x11
