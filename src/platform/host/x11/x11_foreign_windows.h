// Other processes' top-level windows, found by exact title, and what may be done to them:
// activate, ask whether minimized, post a system command.
//
// Withdrawn windows (hidden in the tray) are not in the window manager's client list, so
// the search walks the window tree from the root three levels deep (root, frame, client).
// A system command travels as a client message that the owning process turns back into a
// system command for its window.
#pragma once

#include "platform/host/host.h"
#include "platform/host/x11/x11_connection.h"

#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string_view>

namespace platform::x11 {

class ForeignWindows {
public:
    explicit ForeignWindows(Connection& connection);

    // The first window, shallowest first, whose title is exactly `title` and that
    // `isOwn` does not claim.
    std::optional<ForeignWindow> Find(std::string_view title, const std::function<bool(Window)>& isOwn);
    void Activate(ForeignWindow window);
    // Iconic, hidden by the window manager, or withdrawn.
    bool IsMinimized(ForeignWindow window);
    void PostSystemCommand(ForeignWindow window, WindowManagerRequest request);

    // The command a received client message carries, if it is one of ours.
    [[nodiscard]] std::optional<WindowManagerRequest> ReceivedSystemCommand(const XClientMessageEvent& event) const;

private:
    Connection& m_connection;
};

}  // namespace platform::x11
