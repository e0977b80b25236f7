// The keyboard inside an open menu: moving the highlight, opening and closing submenus,
// choosing, closing, and the '&' letters of the rows.
#include "platform/base/case_folding.h"
#include "platform/controls/menu.h"
#include "platform/controls/menu_popup_window.h"
#include "platform/controls/menu_tracker.h"
#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"
#include "platform/gdi/mnemonic.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {
namespace {


bool IsSeparator(const Menu::Item& item) { return (item.flags & MF_SEPARATOR) != 0; }

// Only the text before the tab is scanned, so a letter in the accelerator text is never a
// mnemonic: "&Open\tCtrl+O" is scanned as "&Open".
char32_t MnemonicOf(const Menu::Item& item)
{
    const std::string_view text(item.text);
    return MnemonicKey(text.substr(0, text.find('\t')));
}


}  // namespace

void MenuTracker::MoveHighlight(int step, bool fromEnd)
{
    MenuPopupWindow* popup = Deepest();
    if (popup == nullptr) {
        return;
    }
    const Menu& menu = popup->GetMenu();
    // The smaller of the menu's count and the rows laid out when the popup was made, so an index
    // is valid for both.
    const int count = static_cast<int>(std::min<std::size_t>(menu.Count(), static_cast<std::size_t>(popup->ItemCount())));
    if (count == 0) {
        return;
    }
    int position = popup->Highlight();
    // With fromEnd or no valid highlight, the start is one before the first row (step 1) or one
    // past the last (step -1), so the first step lands on row 0 or row count - 1.
    if (fromEnd || position < 0 || position >= count) {
        position = step > 0 ? -1 : count;
    }
    // At most count tries, so a menu made only of separators leaves the highlight unchanged.
    for (int tried = 0; tried < count; ++tried) {
        // Wraps in both directions despite C++'s signed %. With count 5, position 0 and step -1:
        // (-1 % 5 + 5) % 5 = 4.
        position = ((position + step) % count + count) % count;
        if (!IsSeparator(menu.At(static_cast<std::size_t>(position)))) {
            popup->SetHighlight(position);
            return;
        }
    }
}

// ---- Keyboard ----

bool MenuTracker::FilterKey(MSG& message)
{
    // Returning true consumes the message. While the menu is open every message reaching the
    // filter is consumed, so no key gets through to the owner.
    if (!m_finished && m_desktop.Focusing().Active() != m_activeAtStart) {
        Cancel();
    }
    if (m_finished) {
        // Only the first message after finishing is examined; a WM_CHAR or WM_SYSCHAR is dropped,
        // and the flag is cleared either way.
        if (m_swallowTrailingCharacter) {
            m_swallowTrailingCharacter = false;
            if (message.message == WM_CHAR || message.message == WM_SYSCHAR) {
                return true;
            }
        }
        return m_previousKeyFilter ? m_previousKeyFilter(message) : false;
    }
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        OnKeyDown(static_cast<UINT>(message.wParam), KeyFlags::FromLParam(message.lParam), message.message == WM_SYSKEYDOWN);
        // Set only when this key press closed the menu, for example Enter or a mnemonic that chose
        // a command, so its character does not arrive afterwards.
        m_swallowTrailingCharacter = m_finished;
        break;
    case WM_CHAR:
        // Control characters below 0x20, such as the carriage return of Enter, never act as
        // mnemonics; FoldCase makes upper and lower case match alike.
        if (message.wParam >= 0x20) {
            OnMnemonic(FoldCase(static_cast<char32_t>(message.wParam)));
        }
        break;
    default:
        break;
    }
    return true;
}

void MenuTracker::OnKeyDown(UINT virtualKey, KeyFlags flags, bool system)
{
    MenuPopupWindow* deepest = Deepest();
    if (deepest == nullptr || OnNavigationKey(virtualKey, *deepest)) {
        return;
    }
    const std::size_t deepestLevel = m_levels.size() - 1;
    switch (virtualKey) {
    case VK_ESCAPE:
        // Escape closes only the deepest submenu: with three levels, deepestLevel is 2 and
        // CloseLevelsAbove(1) destroys level 2. At the root it cancels.
        if (deepestLevel > 0) {
            CloseLevelsAbove(deepestLevel - 1);
        } else {
            Cancel();
        }
        return;
    case VK_RETURN:
        if (deepest->Highlight() < 0) {
            Cancel();
        } else {
            Activate(deepestLevel, deepest->Highlight(), true);
        }
        return;
    case VK_MENU:
        // Only the first press of Alt closes the menu; auto-repeats have wasDown set.
        if (!flags.wasDown) {
            Cancel();
        }
        return;
    case VK_F10:
        Cancel();
        return;
    default:
        // With Alt held the key arrives as WM_SYSKEYDOWN, and its virtual-key code, an upper-case
        // letter or a digit, is used directly as the mnemonic.
        if (system && ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))) {
            OnMnemonic(FoldCase(static_cast<char32_t>(virtualKey)));
        }
        return;
    }
}

// The arrows, Home and End: along the deepest menu, into a submenu and back out.
bool MenuTracker::OnNavigationKey(UINT virtualKey, MenuPopupWindow& deepest)
{
    const std::size_t deepestLevel = m_levels.size() - 1;
    switch (virtualKey) {
    case VK_UP:
        MoveHighlight(-1, false);
        return true;
    case VK_DOWN:
        MoveHighlight(1, false);
        return true;
    case VK_HOME:
        MoveHighlight(1, true);
        return true;
    case VK_END:
        MoveHighlight(-1, true);
        return true;
    case VK_RIGHT: {
        const int highlight = deepest.Highlight();
        // Right opens only a highlighted row that has a submenu; otherwise the key is consumed and
        // nothing happens.
        if (highlight >= 0 && static_cast<std::size_t>(highlight) < deepest.GetMenu().Count() &&
            deepest.GetMenu().At(static_cast<std::size_t>(highlight)).submenu != nullptr) {
            Activate(deepestLevel, highlight, true);
        }
        return true;
    }
    case VK_LEFT:
        // Left at the root does nothing.
        if (deepestLevel > 0) {
            CloseLevelsAbove(deepestLevel - 1);
        }
        return true;
    default:
        return false;
    }
}

void MenuTracker::OnMnemonic(char32_t key)
{
    MenuPopupWindow* popup = Deepest();
    if (popup == nullptr) {
        return;
    }
    const Menu& menu = popup->GetMenu();
    std::vector<int> matches;
    for (std::size_t index = 0; index < menu.Count(); ++index) {
        if (!IsSeparator(menu.At(index)) && MnemonicOf(menu.At(index)) == key) {
            matches.push_back(static_cast<int>(index));
        }
    }
    if (matches.empty()) {
        return;
    }
    if (matches.size() == 1) {
        // A single match goes through Activate. It chooses a command or opens a submenu with its
        // first row highlighted; a disabled row is only highlighted.
        Activate(m_levels.size() - 1, matches.front(), true);
        return;
    }
    // Several rows share the letter: each press moves to the next of them.
    const auto next = std::upper_bound(matches.begin(), matches.end(), popup->Highlight());
    popup->SetHighlight(next != matches.end() ? *next : matches.front());
}

}  // namespace platform
