/*
 * Keeps a 256-entry key-down table and turns each host key event into one key message plus, for
 * plain typing, one WM_CHAR per character, with helpers that fold side-specific modifiers and
 * decode UTF-8 text.
 */
#include "platform/core/key_translator.h"

#include "platform/base/virtual_keys.h"
#include "platform/core/messages.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace platform {
namespace {

// Folds left and right Shift, Control and Alt into their generic keys; every other key passes
// unchanged.
UINT GenericKey(UINT key)
{
    if (key == VK_LSHIFT || key == VK_RSHIFT) {
        return VK_SHIFT;
    }
    if (key == VK_LCONTROL || key == VK_RCONTROL) {
        return VK_CONTROL;
    }
    if (key == VK_LMENU || key == VK_RMENU) {
        return VK_MENU;
    }
    return key;
}

// The code points of UTF-8 text, leniently: a cut-off sequence yields what it has.
std::vector<std::uint32_t> CodePoints(const std::string& text)
{
    std::vector<std::uint32_t> codePoints;
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        // The lead byte sets the length; any lead not of the one-, two- or three-byte forms counts
        // as four.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
        // A sequence cut short by the end of the text is shortened, so reads stay within the
        // string.
        length = std::min(length, text.size() - index);
        // Masks off the length marker: two bytes keep 5 bits, three keep 4, four keep 3; 0xC3 0xA9
        // gives (0x03 << 6) | 0x29 = 0xE9.
        std::uint32_t codePoint = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t continuation = 1; continuation < length; ++continuation) {
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[index + continuation]) & 0x3F);
        }
        codePoints.push_back(codePoint);
        index += length;
    }
    return codePoints;
}

}  // namespace

std::vector<MSG> KeyTranslator::Translate(const KeyEvent& event, DWORD time)
{
    const UINT key = event.virtualKey & 0xFF;
    // The side-specific key's state is stored first, so the generic state computed below sees it.
    m_down[key] = event.down;
    const UINT virtualKey = GenericKey(key);
    if (virtualKey != key) {
        // A left or right modifier: the generic key is down while either side is.
        const UINT left = virtualKey == VK_SHIFT ? VK_LSHIFT : virtualKey == VK_CONTROL ? VK_LCONTROL : VK_LMENU;
        const UINT right = virtualKey == VK_SHIFT ? VK_RSHIFT : virtualKey == VK_CONTROL ? VK_RCONTROL : VK_RMENU;
        // Example: left and right Shift pressed, then left released: VK_SHIFT stays down.
        m_down[virtualKey] = m_down[left] || m_down[right];
    }
    const bool alt = m_down[VK_MENU];
    const bool control = m_down[VK_CONTROL];
    // Alt without Control makes system messages; F10 and Alt itself always do.
    const bool system = (alt && !control) || virtualKey == VK_F10 || virtualKey == VK_MENU;
    // Repeat count 1 in the low word; bit 24 marks an extended key, 29 Alt held, 30 previously
    // down, 31 a release.
    LPARAM flags = 1;
    if (event.extended) {
        flags |= LPARAM{1} << 24;
    }
    if (alt) {
        flags |= LPARAM{1} << 29;
    }
    if (event.repeat || !event.down) {
        flags |= LPARAM{1} << 30;
    }
    if (!event.down) {
        flags |= LPARAM{1} << 31;
    }
    const UINT message = event.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    std::vector<MSG> messages{MSG{nullptr, message, virtualKey, flags, time}};
    // Characters come only from a press with neither Control nor Alt; each code point, even one
    // beyond 16 bits, is one WM_CHAR carrying the key's flags.
    if (event.down && !control && !alt) {
        for (const std::uint32_t codePoint : CodePoints(event.text)) {
            messages.push_back(MSG{nullptr, WM_CHAR, codePoint, flags, time});
        }
    }
    return messages;
}

}  // namespace platform
