// The show state of top-level windows: their surfaces on the host, showing, hiding,
// minimizing, maximizing and restoring (with the normal rectangle kept for the restore), the
// bitmap following the client size, and what the host reports the window manager did.
#pragma once

#include "platform/core/focus_activation.h"
#include "platform/core/window_tree.h"

namespace platform {

class Desktop;

class TopLevelShowStates {
public:
    TopLevelShowStates(Desktop& desktop, Host& host, const WindowTree& tree, FocusAndActivation& focusing);

    void CreateSurface(Window& top, const CreateParams& params);
    // ShowWindow for a top-level window (SW_*), activating it or passing the activation on.
    void Show(Window& top, int command);
    // The window's rectangle was set: the surface follows, and the normal rectangle too when
    // the window is neither minimized nor maximized.
    void Moved(Window& top, bool resized);
    void OnSurfaceChanged(const SurfaceChangedEvent& event);
    // WM_SIZE with the size type of the window's state.
    void SendSizeMessage(Window& window);

private:
    void ApplyState(Window& window, ShowState state, bool visible);
    void ResizeBitmap(Window& window);
    [[nodiscard]] SIZE MinimumTrackSize(Window& window);

    Desktop& m_desktop;
    Host& m_host;
    const WindowTree& m_tree;
    FocusAndActivation& m_focusing;
};

}  // namespace platform
