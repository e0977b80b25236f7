// The desktop as another program sees it, through its own X connection: windows found by
// title, their window-manager state, which one is active, their frames and pixels; and
// what the window manager or the user would do to a window (minimize it, close it).
#pragma once

#include "picture.h"
#include "test_client.h"

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace program_e2e {

class DesktopView {
public:
    explicit DesktopView(e2e::TestClient& client) : m_client(client) {}

    // Every client window with exactly this title, withdrawn ones included; the window
    // manager's frames put them up to three levels below the root.
    std::vector<Window> WindowsTitled(const std::string& title);
    // WM_STATE as the window manager keeps it: NormalState, IconicState, WithdrawnState, or
    // nullopt without the property.
    std::optional<long> WmState(Window window);
    bool IsShownNormally(Window window);
    bool IsWithdrawn(Window window);
    Window ActiveWindow();
    bool HasKeyboardFocus(Window window);
    // Left, top, right and bottom widths of the frame; nullopt until the window manager says.
    std::optional<RECT> FrameExtents(Window window);
    // The client area and the whole window, frame included, in screen coordinates.
    std::optional<RECT> ClientRectOnScreen(Window window);
    std::optional<RECT> OuterRectOnScreen(Window window);
    SIZE ScreenSize();

    // What the display shows of the window now.
    Picture Capture(Window window, int width, int height);

    // As the minimize button of the frame does.
    void Iconify(Window window);
    // As the close button of the frame does.
    void SendDeleteWindow(Window window);
    // A normal top-level window of another program, shown and active.
    Window ShowOtherWindow(const std::string& title);
    void DestroyWindow(Window window);

private:
    std::optional<std::string> Title(Window window);

    e2e::TestClient& m_client;
};

}  // namespace program_e2e
