/*
 * Reads the layout from the server. Refresh stores the keycode range and scans Mod1 through Mod5
 * for the bits that Alt, Super, Num Lock and Scroll Lock sit on. The constructor calls Refresh, so
 * the masks hold from the start. KeycodesFor builds its keysym-to-keycode index lazily, and each
 * Refresh marks that index stale.
 */
#include "platform/host/x11/x11_keyboard_map.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace platform::x11 {

namespace {

constexpr int kModifierCount = 8;
// Modifier indexes 3..7 give masks 1 << 3 = Mod1Mask up to 1 << 7 = Mod5Mask.
constexpr int kFirstFreeModifier = 3;  // Mod1; Shift, Lock and Control are fixed

}  // namespace

KeyboardMap::KeyboardMap(Display* display) : m_display(display)
{
    Refresh();
}

void KeyboardMap::Refresh()
{
    // The next KeycodesFor rebuilds the index against the new layout.
    m_keycodesIndexed = false;
    XDisplayKeycodes(m_display, &m_minimumKeycode, &m_maximumKeycode);
    unsigned int alt = 0;
    unsigned int super = 0;
    m_numLockMask = 0;
    m_scrollLockMask = 0;
    XModifierKeymap* modifiers = XGetModifierMapping(m_display);
    if (modifiers != nullptr) {
        for (int modifier = kFirstFreeModifier; modifier < kModifierCount; ++modifier) {
            const unsigned int mask = 1u << modifier;
            for (int slot = 0; slot < modifiers->max_keypermod; ++slot) {
                // Each modifier has max_keypermod slots, and unused slots hold keycode 0.
                const KeyCode keycode = modifiers->modifiermap[modifier * modifiers->max_keypermod + slot];
                if (keycode == 0) {
                    continue;
                }
                // Num Lock and Scroll Lock take the last bit that carries them. Alt (with Meta_L)
                // and Super keep the first bit found.
                for (int level = 0; level < 2; ++level) {
                    const KeySym keysym = XkbKeycodeToKeysym(m_display, keycode, 0, level);
                    if (keysym == XK_Num_Lock) {
                        m_numLockMask = mask;
                    } else if (keysym == XK_Scroll_Lock) {
                        m_scrollLockMask = mask;
                    } else if ((keysym == XK_Alt_L || keysym == XK_Alt_R || keysym == XK_Meta_L) && alt == 0) {
                        alt = mask;
                    } else if ((keysym == XK_Super_L || keysym == XK_Super_R) && super == 0) {
                        super = mask;
                    }
                }
            }
        }
        XFreeModifiermap(modifiers);
    }
    // Without an Alt or Super key, Mod1 and Mod4 are assumed. The lock masks instead stay 0, so
    // LockMasks is then just LockMask.
    m_altMask = alt != 0 ? alt : Mod1Mask;
    m_superMask = super != 0 ? super : Mod4Mask;
}

std::vector<KeyCode> KeyboardMap::KeycodesFor(KeySymbol keysym) const
{
    if (keysym == NoSymbol) {
        return {};
    }
    // Levels 1 and 2 of group 0 are indexed. A key with the same keysym on both levels is listed
    // once, and the caller gets a copy of the list.
    if (!m_keycodesIndexed) {
        m_keycodesOfKeysym.clear();
        for (int keycode = m_minimumKeycode; keycode <= m_maximumKeycode; ++keycode) {
            const KeySym first = XkbKeycodeToKeysym(m_display, static_cast<KeyCode>(keycode), 0, 0);
            const KeySym second = XkbKeycodeToKeysym(m_display, static_cast<KeyCode>(keycode), 0, 1);
            if (first != NoSymbol) {
                m_keycodesOfKeysym[first].push_back(static_cast<KeyCode>(keycode));
            }
            if (second != NoSymbol && second != first) {
                m_keycodesOfKeysym[second].push_back(static_cast<KeyCode>(keycode));
            }
        }
        m_keycodesIndexed = true;
    }
    const auto found = m_keycodesOfKeysym.find(keysym);
    return found != m_keycodesOfKeysym.end() ? found->second : std::vector<KeyCode>{};
}

KeySymbol KeyboardMap::BaseKeysym(KeyCode keycode, unsigned int state) const
{
    // The group comes from the state's group bits. If that group has nothing on level 1 of the
    // key, level 1 of the first group is used.
    const int group = static_cast<int>(XkbGroupForCoreState(state));
    const KeySym keysym = XkbKeycodeToKeysym(m_display, keycode, group, 0);
    return keysym != NoSymbol ? keysym : XkbKeycodeToKeysym(m_display, keycode, 0, 0);
}

}  // namespace platform::x11
