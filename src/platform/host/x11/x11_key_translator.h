// Key events of the host's own windows as the layer wants them: the virtual key and its
// extended flag, the text the key types, and whether the press is an auto-repeat. Also
// answers whether a key is held right now.
#pragma once

#include "platform/host/host.h"
#include "platform/host/x11/x11_keyboard_map.h"

#include <X11/Xlib.h>

#include <bitset>

namespace platform::x11 {

class KeyTranslator {
public:
    KeyTranslator(Display* display, const KeyboardMap& keyboard);

    KeyEvent Translate(XKeyEvent& event, SurfaceId surface);
    // Keys released while another window had the focus never report it.
    void ForgetHeldKeys() { m_held.reset(); }
    [[nodiscard]] bool IsKeyDown(UINT virtualKey) const;

private:
    Display* m_display;
    const KeyboardMap& m_keyboard;
    std::bitset<256> m_held;
};

}  // namespace platform::x11
