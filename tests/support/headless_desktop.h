// A headless desktop for tests: a virtual screen, one process's host on it and that
// process's desktop, plus helpers to build a dialog from a template and to act on controls.
#pragma once

#include "platform/controls/standard_controls.h"
#include "platform/core/desktop.h"
#include "platform/core/dialog.h"
#include "platform/core/win_api.h"
#include "platform/host/headless/headless_host.h"

#include <gtest/gtest.h>

namespace test_support {

struct HeadlessDesktop {
    HeadlessDesktop() { platform::RegisterStandardControls(desktop); }
    HeadlessDesktop(const HeadlessDesktop&) = delete;
    HeadlessDesktop& operator=(const HeadlessDesktop&) = delete;
    // A scripted step that never ran held assertions that were never made: the test fails.
    ~HeadlessDesktop()
    {
        EXPECT_EQ(host.PendingSteps(), 0U) << "scripted steps never ran: the loop they were meant for ended early";
    }

    platform::VirtualScreen screen;
    platform::HeadlessHost host{screen};
    platform::Desktop desktop{host};

    // The top-level window's surface, for clicks.
    [[nodiscard]] platform::SurfaceId SurfaceOf(HWND window) const
    {
        platform::Window* found = desktop.FromHandle(window);
        return found != nullptr ? found->TopLevel().Surface() : platform::kNoSurface;
    }

    // A point in a control's client area, in its top-level window's client coordinates.
    [[nodiscard]] POINT PointIn(HWND control, POINT clientPoint) const
    {
        platform::Window* found = desktop.FromHandle(control);
        const POINT origin = found->ClientOriginInTopLevel();
        return {origin.x + clientPoint.x, origin.y + clientPoint.y};
    }

    // Clicks the centre of a control.
    void ClickControl(HWND control)
    {
        platform::Window* found = desktop.FromHandle(control);
        const RECT client = found->ClientRect();
        host.Click(SurfaceOf(control), PointIn(control, {client.Width() / 2, client.Height() / 2}));
    }

    // A dialog made from a template, shown and active, with no modal loop.
    HWND CreateDialog(const platform::DialogTemplate& dialogTemplate, HWND owner = nullptr)
    {
        const HWND dialog = platform::CreateDialogFromTemplate(desktop, dialogTemplate, owner, nullptr, 0);
        if (dialog != nullptr && !desktop.FromHandle(dialog)->IsVisible()) {
            desktop.States().ShowWindow(dialog, SW_SHOWNORMAL);
        }
        desktop.PumpAll();
        return dialog;
    }
};

}  // namespace test_support
