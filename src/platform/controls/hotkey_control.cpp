/*
 * Edits one key combination: HKM_SETHOTKEY and HKM_GETHOTKEY keep the key in the low byte and the
 * HOTKEYF_* modifiers in the high byte, the same pair the keyboard handlers store through
 * SetValue. While modifiers are held with no other key, m_pendingModifiers holds them and painting
 * shows them instead of the stored value; the next other key clears them and commits a value.
 * HKM_SETRULES gives a set of HKCOMB_* bits and a replacement, and ApplyRules swaps any typed
 * combination in that set. A keyboard change of the value sends EN_CHANGE to the parent.
 */
#include "platform/controls/hotkey_control.h"

#include "platform/controls/control_messages.h"
#include "platform/controls/edit.h"
#include "platform/controls/hotkey_control_names.h"
#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>

// The protocol header spells these out so that it needs nothing of the window layer.
static_assert(HKM_SETHOTKEY == WM_USER + 1 && HKM_GETHOTKEY == WM_USER + 2 && HKM_SETRULES == WM_USER + 3);

namespace platform {
namespace {

constexpr int kMargin = 1;

// Both the generic and the left/right key codes count, whichever form the keyboard reports.
bool IsModifierKey(UINT virtualKey)
{
    switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
        return true;
    default:
        return false;
    }
}

bool IsDialogKey(UINT virtualKey) { return virtualKey == VK_TAB || virtualKey == VK_RETURN || virtualKey == VK_ESCAPE; }

// The HKCOMB_* bit of a modifier combination.
WPARAM CombinationBit(BYTE modifiers)
{
    // Each combination maps to exactly one bit: Ctrl+Alt gives HKCOMB_CA, not HKCOMB_C or
    // HKCOMB_A, so rules must name each combination they forbid.
    const bool shift = (modifiers & HOTKEYF_SHIFT) != 0;
    const bool control = (modifiers & HOTKEYF_CONTROL) != 0;
    const bool alt = (modifiers & HOTKEYF_ALT) != 0;
    if (shift && control && alt) {
        return HKCOMB_SCA;
    }
    if (control && alt) {
        return HKCOMB_CA;
    }
    if (shift && alt) {
        return HKCOMB_SA;
    }
    if (shift && control) {
        return HKCOMB_SC;
    }
    if (alt) {
        return HKCOMB_A;
    }
    if (control) {
        return HKCOMB_C;
    }
    return shift ? HKCOMB_S : HKCOMB_NONE;
}

}  // namespace

LRESULT HotkeyControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_GETDLGCODE:
        return OnGetDialogCode(reinterpret_cast<const MSG*>(lParam));
    case HKM_SETHOTKEY:
        // Setting the value this way sends no EN_CHANGE and drops any pending modifiers.
        m_virtualKey = LOBYTE(wParam);
        m_modifiers = HIBYTE(wParam);
        m_pendingModifiers = 0;
        Invalidate();
        return 0;
    case HKM_GETHOTKEY:
        return static_cast<LRESULT>(m_virtualKey | (static_cast<WORD>(m_modifiers) << 8));
    case HKM_SETRULES:
        m_invalidCombinations = wParam;
        // Only the Shift, Ctrl and Alt bits of the low word are kept as the replacement.
        m_replacementModifiers = static_cast<BYTE>(LOWORD(static_cast<std::uintptr_t>(lParam)) &
                                                   (HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT));
        return 0;
    case WM_SETFONT: {
        // A font change repaints because the text and caret are measured with the font.
        const LRESULT result = Control::OnMessage(message, wParam, lParam);
        Invalidate();
        return result;
    }
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

std::string HotkeyControl::ShownText() const
{
    if (m_pendingModifiers != 0) {
        return HotkeyControlText(0, m_pendingModifiers);
    }
    return HotkeyControlText(m_virtualKey, m_modifiers);
}

LRESULT HotkeyControl::OnGetDialogCode(const MSG* message) const
{
    constexpr LRESULT kBase = DLGC_WANTCHARS | DLGC_WANTARROWS;
    if (message == nullptr) {
        return kBase;
    }
    const Desktop& desktop = GetDesktop();
    const bool plain = !desktop.Input().IsKeyDown(VK_CONTROL) && !desktop.Input().IsKeyDown(VK_MENU);
    // Tab, Enter and Esc without Ctrl or Alt are left to the dialog. With Ctrl or Alt the control
    // wants all keys, so a combination such as Ctrl+Tab can be recorded.
    if (message->message == WM_KEYDOWN && plain && IsDialogKey(static_cast<UINT>(message->wParam))) {
        return kBase;
    }
    if (message->message == WM_CHAR &&
        (message->wParam == '\t' || message->wParam == '\r' || message->wParam == '\n' || message->wParam == 0x1B)) {
        return kBase;
    }
    return kBase | DLGC_WANTALLKEYS;
}

BYTE HotkeyControl::HeldModifiers(bool altHeld) const
{
    const Desktop& desktop = GetDesktop();
    BYTE modifiers = 0;
    if (desktop.Input().IsKeyDown(VK_SHIFT)) {
        modifiers |= HOTKEYF_SHIFT;
    }
    if (desktop.Input().IsKeyDown(VK_CONTROL)) {
        modifiers |= HOTKEYF_CONTROL;
    }
    // The key message's Alt flag counts as Alt even when the desktop does not report VK_MENU down.
    if (desktop.Input().IsKeyDown(VK_MENU) || altHeld) {
        modifiers |= HOTKEYF_ALT;
    }
    return modifiers;
}

BYTE HotkeyControl::ApplyRules(BYTE modifiers) const
{
    // With rules HKCOMB_NONE|HKCOMB_S and Ctrl as replacement, typing plain A is stored as Ctrl+A.
    if ((m_invalidCombinations & CombinationBit(modifiers)) != 0) {
        return m_replacementModifiers;
    }
    return modifiers;
}

void HotkeyControl::OnKeyDown(UINT virtualKey, KeyFlags flags)
{
    const BYTE held = HeldModifiers(flags.altHeld);
    if (IsModifierKey(virtualKey)) {
        // A modifier alone is only shown and never stored.
        m_pendingModifiers = held;
        Invalidate();
        return;
    }
    // Windows keys and codes above 0xFF are ignored, since the value keeps the key in a single
    // byte.
    if (virtualKey == VK_LWIN || virtualKey == VK_RWIN || virtualKey > 0xFF) {
        return;
    }
    if (IsDialogKey(virtualKey) && (held & (HOTKEYF_CONTROL | HOTKEYF_ALT)) == 0) {
        return;  // the dialog's keys, when no dialog took them
    }
    m_pendingModifiers = 0;
    // Backspace, Delete and Space with no modifiers clear the value; with modifiers they are
    // recorded like any key.
    if (held == 0 && (virtualKey == VK_BACK || virtualKey == VK_DELETE || virtualKey == VK_SPACE)) {
        SetValue(0, 0);
        return;
    }
    BYTE modifiers = ApplyRules(held);
    // HOTKEYF_EXT is added after the rules, so a replacement never drops it.
    if (flags.extended) {
        modifiers |= HOTKEYF_EXT;
    }
    SetValue(static_cast<BYTE>(virtualKey), modifiers);
}

void HotkeyControl::OnKeyUp(UINT virtualKey, KeyFlags)
{
    if (!IsModifierKey(virtualKey) || m_pendingModifiers == 0) {
        return;
    }
    // Releasing modifiers before any key shows what is still held, or the value again.
    m_pendingModifiers = HeldModifiers(false);
    Invalidate();
}

void HotkeyControl::OnLeftButtonDown(POINT, MouseKeys) { GetDesktop().Focusing().SetFocus(Handle()); }

void HotkeyControl::OnSetFocus(HWND)
{
    m_focused = true;
    // Gaining or losing focus discards pending modifiers so the stored value shows again.
    m_pendingModifiers = 0;
    Invalidate();
}

void HotkeyControl::OnKillFocus(HWND)
{
    m_focused = false;
    m_pendingModifiers = 0;
    Invalidate();
}

void HotkeyControl::SetValue(BYTE virtualKey, BYTE modifiers)
{
    // The old value is compared first: the control always repaints, but EN_CHANGE goes out only
    // when the value differs.
    const bool changed = virtualKey != m_virtualKey || modifiers != m_modifiers;
    m_virtualKey = virtualKey;
    m_modifiers = modifiers;
    Invalidate();
    if (changed) {
        NotifyParentCommand(*this, EN_CHANGE);
    }
}

void HotkeyControl::Invalidate() { GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false); }

void HotkeyControl::OnPaint(HDC dc, const RECT&)
{
    const RECT client = ClientRect();
    const HFONT font = Font() != nullptr ? Font() : DefaultGuiFont();
    FillSolidRect(dc, client, GetSysColor(IsEnabled() ? COLOR_WINDOW : COLOR_BTNFACE));
    SelectFont(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsEnabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    const std::string text = ShownText();
    // Text is centred vertically, never placed above the top.
    const int top = std::max(0, (client.Height() - font->LineHeight()) / 2);
    const RECT area{kMargin, 0, std::max<LONG>(kMargin, client.right - kMargin), client.bottom};
    ExtTextOutA(dc, kMargin, top, ETO_CLIPPED, &area, text.data(), static_cast<UINT>(text.size()), nullptr);
    if (m_focused) {
        // The one-pixel caret sits just after the text, clamped to stay inside the client.
        const int caretX = std::min<int>(kMargin + font->MeasureText(text).cx, client.right - 1);
        const RECT caret{caretX, top, caretX + 1, top + std::min<int>(font->LineHeight(), client.Height())};
        InvertRect(dc, &caret);
    }
}

}  // namespace platform
