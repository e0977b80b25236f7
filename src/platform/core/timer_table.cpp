/*
 * Keeps a flat list of timers, each with its interval and its absolute due time on the caller's
 * millisecond clock. There is at most one timer per window and id, because Set restarts an
 * existing pair instead of adding another. NextDue gives the earliest due time to wait for, and
 * TakeDue hands out one overdue timer per call after rescheduling it.
 */
#include "platform/core/timer_table.h"

#include <algorithm>

namespace platform {

void TimerTable::Set(HWND window, std::uintptr_t id, UINT intervalMilliseconds, std::uint64_t now)
{
    const std::uint64_t due = now + intervalMilliseconds;
    for (Timer& timer : m_timers) {
        if (timer.window == window && timer.id == id) {
            timer.interval = intervalMilliseconds;
            timer.due = due;
            return;
        }
    }
    m_timers.push_back(Timer{window, id, intervalMilliseconds, due});
}

bool TimerTable::Kill(HWND window, std::uintptr_t id)
{
    return std::erase_if(m_timers, [&](const Timer& timer) { return timer.window == window && timer.id == id; }) > 0;
}

void TimerTable::KillAllOf(HWND window)
{
    std::erase_if(m_timers, [window](const Timer& timer) { return timer.window == window; });
}

std::optional<std::uint64_t> TimerTable::NextDue() const
{
    std::optional<std::uint64_t> earliest;
    for (const Timer& timer : m_timers) {
        if (!earliest || timer.due < *earliest) {
            earliest = timer.due;
        }
    }
    return earliest;
}

std::optional<TimerTable::Fired> TimerTable::TakeDue(std::uint64_t now)
{
    Timer* due = nullptr;
    for (Timer& timer : m_timers) {
        // The overdue timer with the earliest due time wins, and on a tie the one earlier in the
        // list. Rescheduling counts from now, so a timer late by several intervals fires once; an
        // interval of 0 at now 1000 becomes due at 1001.
        if (timer.due <= now && (due == nullptr || timer.due < due->due)) {
            due = &timer;
        }
    }
    if (due == nullptr) {
        return std::nullopt;
    }
    // A zero interval still waits a tick, or the loop would never see anything else.
    due->due = now + std::max<UINT>(due->interval, 1);
    return Fired{due->window, due->id};
}

}  // namespace platform
