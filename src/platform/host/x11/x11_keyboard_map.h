// The current keyboard layout as the host needs it: which keycodes carry a keysym, the
// first-level keysym of a key, and which modifier bits Alt, Super, Num Lock and Scroll
// Lock sit on. Refreshed whenever the server reports a mapping or layout change.
#pragma once

#include "platform/host/x11/x11_key_tables.h"

#include <X11/Xlib.h>

#include <unordered_map>
#include <vector>

namespace platform::x11 {

class KeyboardMap {
public:
    explicit KeyboardMap(Display* display);
    void Refresh();

    // Every keycode that has the keysym on level 1 or 2 of the first group.
    [[nodiscard]] std::vector<KeyCode> KeycodesFor(KeySymbol keysym) const;
    // The keysym on level 1 of the key, in the group the state selects.
    [[nodiscard]] KeySymbol BaseKeysym(KeyCode keycode, unsigned int state) const;

    [[nodiscard]] unsigned int AltMask() const { return m_altMask; }
    [[nodiscard]] unsigned int SuperMask() const { return m_superMask; }
    [[nodiscard]] unsigned int NumLockMask() const { return m_numLockMask; }
    [[nodiscard]] unsigned int ScrollLockMask() const { return m_scrollLockMask; }
    // Caps Lock, Num Lock and Scroll Lock: the bits that never tell one hotkey from another.
    [[nodiscard]] unsigned int LockMasks() const { return LockMask | m_numLockMask | m_scrollLockMask; }

private:
    Display* m_display;
    int m_minimumKeycode = 8;
    int m_maximumKeycode = 255;
    unsigned int m_altMask = Mod1Mask;
    unsigned int m_superMask = Mod4Mask;
    unsigned int m_numLockMask = 0;
    unsigned int m_scrollLockMask = 0;
    // Keysym to keycodes, made on first use after each refresh: asking every key for each
    // hotkey of a long list costs more than the grabs themselves.
    mutable std::unordered_map<KeySymbol, std::vector<KeyCode>> m_keycodesOfKeysym;
    mutable bool m_keycodesIndexed = false;
};

}  // namespace platform::x11
