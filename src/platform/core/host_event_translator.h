// Turns what the host reports into this desktop's messages: keys and mouse input queued for
// routing when they are handled, the window manager's requests as WM_SYSCOMMAND, exposed
// surfaces repainted, hotkeys and tray clicks posted to their owners, show-state and focus
// changes handed to their parts, and the end of the session passed to the desktop.
#pragma once

#include "platform/core/focus_activation.h"
#include "platform/core/hotkey_tray_routing.h"
#include "platform/core/key_translator.h"
#include "platform/core/message_queue.h"
#include "platform/core/painter.h"
#include "platform/core/show_states.h"
#include "platform/core/window_tree.h"
#include "platform/host/host.h"

#include <optional>

namespace platform {

class Desktop;

class HostEventTranslator final : public HostEventSink {
public:
    struct Parts {
        const WindowTree& tree;
        MessageQueue& queue;
        Painter& painter;
        FocusAndActivation& focusing;
        TopLevelShowStates& showStates;
        HotkeyTrayRouting& hotkeysAndTray;
    };
    HostEventTranslator(Desktop& desktop, Host& host, Parts parts);

    void OnHostEvent(const HostEvent& event) override;

    // Where the pointer was last seen on the screen: a move or click on one of our windows,
    // or a click on the notification-area icon.
    [[nodiscard]] POINT CursorPosition() const { return m_cursor; }

private:
    void OnKey(const KeyEvent& event);
    void OnSystemCommand(const SystemCommandEvent& event);
    void OnExpose(const ExposeEvent& event);
    void PostRouted(const std::optional<MSG>& message);

    Desktop& m_desktop;
    Host& m_host;
    Parts m_parts;
    KeyTranslator m_keyTranslator;
    POINT m_cursor{};
};

}  // namespace platform
