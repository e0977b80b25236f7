/*
 * Tests TimerTable, which keeps one repeating timer per window and id and runs on times passed in
 * by the caller rather than a clock. Set takes an interval and a start time, TakeDue hands out one
 * due timer per call, and NextDue gives the earliest due time.
 */
#include "platform/core/timer_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using platform::TimerTable;

// Fake handles, distinct and nonzero; the table only compares them.
HWND WindowNumber(std::uintptr_t number) { return reinterpret_cast<HWND>(number * 4); }

// Fires everything due up to `until`, one millisecond at a time, as a message loop would.
std::vector<std::pair<HWND, std::uintptr_t>> FireUntil(TimerTable& table, std::uint64_t from, std::uint64_t until)
{
    std::vector<std::pair<HWND, std::uintptr_t>> fired;
    for (std::uint64_t now = from; now <= until; ++now) {
        // Drains every timer due at this millisecond before moving on.
        while (const auto due = table.TakeDue(now)) {
            fired.emplace_back(due->window, due->id);
        }
    }
    return fired;
}

TEST(TimerTable, FiresEachTimerEveryIntervalMostOverdueFirst)
{
    TimerTable table;
    table.Set(WindowNumber(1), 1, 30, 0);
    table.Set(WindowNumber(2), 1, 20, 0);
    // Started at 0, the 20 ms timer is due at 20, before the 30 ms one at 30.
    EXPECT_EQ(table.NextDue(), 20U);
    EXPECT_FALSE(table.TakeDue(19));
    // Both overdue at once: the one due earlier goes first.
    const auto first = table.TakeDue(35);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->window, WindowNumber(2));
    EXPECT_EQ(table.TakeDue(35)->window, WindowNumber(1));
    EXPECT_FALSE(table.TakeDue(35)) << "each is rescheduled from when it fired";
    // Both fired at 35, so they are due again at 55 and 65.
    EXPECT_EQ(table.NextDue(), 55U);
}

TEST(TimerTable, SettingAgainRestartsAndKillingStops)
{
    TimerTable table;
    const HWND window = WindowNumber(1);
    table.Set(window, 7, 100, 0);
    // Setting the same window and id again at 80 replaces the first timer, so it is due at 180,
    // not 100.
    table.Set(window, 7, 100, 80);
    EXPECT_EQ(FireUntil(table, 0, 179).size(), 0U) << "one timer per (window, id), restarted";
    EXPECT_EQ(FireUntil(table, 180, 180).size(), 1U);

    table.Set(window, 8, 10, 180);
    table.Set(WindowNumber(2), 7, 10, 180);
    EXPECT_TRUE(table.Kill(window, 7));
    EXPECT_FALSE(table.Kill(window, 7));
    EXPECT_FALSE(table.Kill(WindowNumber(3), 8));
    table.KillAllOf(window);
    // Window 2's timer fires every 10 ms from 190 to 400, which is 22 times; KillAllOf removed id
    // 8.
    EXPECT_EQ(FireUntil(table, 181, 400), (std::vector<std::pair<HWND, std::uintptr_t>>(22, {WindowNumber(2), 7})));
}

TEST(TimerTable, AZeroIntervalWaitsOneTickBetweenFirings)
{
    TimerTable table;
    table.Set(WindowNumber(1), 1, 0, 50);
    // A zero-interval timer set at 50 is due at 50, and after firing it is due next at 51.
    EXPECT_TRUE(table.TakeDue(50));
    EXPECT_FALSE(table.TakeDue(50)) << "a zero interval must not starve the loop";
    EXPECT_TRUE(table.TakeDue(51));
    table.Kill(WindowNumber(1), 1);
    // With no timers left, NextDue is empty.
    EXPECT_FALSE(table.NextDue());
}

}  // namespace
