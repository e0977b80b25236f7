/*
 * Turns an X key event of the host's windows into a KeyEvent. XLookupString supplies the typed
 * keysym and its bytes, and KeyboardMap supplies the key's first-level keysym, which names the
 * key. A bitset of keycodes marks presses that arrive while the key is already down as repeats.
 * IsKeyDown asks the server directly: the pointer state for the three mouse buttons, the keyboard
 * bitmap for keys.
 */
#include "platform/host/x11/x11_key_translator.h"

#include "platform/base/utf8.h"
#include "platform/base/virtual_keys.h"
#include "platform/host/x11/x11_properties.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <array>

namespace platform::x11 {

namespace {

constexpr KeySymbol kFirstUnicodeKeysym = 0x01000000;
constexpr KeySymbol kLastUnicodeKeysym = 0x0110FFFF;

std::string TextOf(KeySymbol keysym, const char* bytes, int count)
{
    // Delete types nothing here; the key itself does the work.
    if (keysym == XK_Delete || keysym == XK_KP_Delete) {
        return {};
    }
    // A Unicode keysym carries its code point as an offset from kFirstUnicodeKeysym. The + 0x20
    // leaves out the control code points below space.
    if (keysym >= kFirstUnicodeKeysym + 0x20 && keysym <= kLastUnicodeKeysym) {
        return EncodeUtf8(static_cast<char32_t>(keysym - kFirstUnicodeKeysym));
    }
    // Otherwise the bytes XLookupString wrote are read as Latin-1; a count of 0 gives empty text.
    return Latin1ToUtf8(std::string_view(bytes, static_cast<std::size_t>(count)));
}

}  // namespace

KeyTranslator::KeyTranslator(Display* display, const KeyboardMap& keyboard)
    : m_display(display), m_keyboard(keyboard)
{
}

KeyEvent KeyTranslator::Translate(XKeyEvent& event, SurfaceId surface)
{
    KeyEvent key;
    key.surface = surface;
    key.down = event.type == KeyPress;
    std::array<char, 64> bytes{};
    KeySym typed = NoSymbol;
    const int count = XLookupString(&event, bytes.data(), static_cast<int>(bytes.size()), &typed, nullptr);

    // The key is named by its first level (Shift+1 is still the '1' key), except on the
    // keypad, where Num Lock decides between digits and navigation.
    const KeySymbol base = m_keyboard.BaseKeysym(static_cast<KeyCode>(event.keycode), event.state);
    // A keypad keysym is taken as typed because it reflects Num Lock (XK_KP_7 or XK_KP_Home).
    // Elsewhere the first level names the key, so Shift+1 stays '1' rather than '!'. The typed
    // keysym is the fallback when the base keysym has no virtual key.
    std::optional<VirtualKey> virtualKey =
        IsKeypadKeysym(typed) ? VirtualKeyForKeysym(typed) : VirtualKeyForKeysym(base);
    if (!virtualKey) {
        virtualKey = VirtualKeyForKeysym(typed);
    }
    if (virtualKey) {
        key.virtualKey = virtualKey->code;
        key.extended = virtualKey->extended;
    }
    // Only keycodes 0..255 fit the bitset. A press while the bit is set is a repeat, and a release
    // clears the bit.
    if (event.keycode < m_held.size()) {
        key.repeat = key.down && m_held.test(event.keycode);
        m_held.set(event.keycode, key.down);
    }
    if (key.down) {
        key.text = TextOf(typed, bytes.data(), count);
    }
    return key;
}

bool KeyTranslator::IsKeyDown(UINT virtualKey) const
{
    if (virtualKey == VK_LBUTTON || virtualKey == VK_RBUTTON || virtualKey == VK_MBUTTON) {
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int x = 0;
        int y = 0;
        unsigned int mask = 0;
        XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        // Left is Button1, right is Button3, middle is Button2.
        const unsigned int button = virtualKey == VK_LBUTTON ? Button1Mask
                                    : virtualKey == VK_RBUTTON ? Button3Mask
                                                               : Button2Mask;
        return (mask & button) != 0;
    }
    std::array<char, 32> keys{};
    // The keymap packs 256 keys into 32 bytes: keycode 38 is bit 6 of byte 4.
    XQueryKeymap(m_display, keys.data());
    // Every keycode of every keysym counts, so VK_SHIFT is down while either Shift key is.
    for (const KeySymbol keysym : KeysymsForVirtualKey(virtualKey)) {
        for (const KeyCode keycode : m_keyboard.KeycodesFor(keysym)) {
            if ((static_cast<unsigned char>(keys[keycode / 8]) & (1u << (keycode % 8))) != 0) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace platform::x11
