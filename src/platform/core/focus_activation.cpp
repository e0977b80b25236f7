/*
 * Holds the desktop's single active top-level window and focus handle and keeps them consistent
 * through WM_ACTIVATE, WM_SETFOCUS and WM_KILLFOCUS. Activating a window first deactivates the old
 * one, storing its focus with RememberFocus, then returns the focus to what the new one
 * remembered. SetFocus in turn activates the target's top-level window first. Each message handler
 * may destroy windows or move focus or activation again, so every step after a send re-checks the
 * tree and the current state before going on.
 */
#include "platform/core/focus_activation.h"

#include "platform/core/desktop.h"

namespace platform {

FocusAndActivation::FocusAndActivation(Desktop& desktop, Host& host, const WindowTree& tree)
    : m_desktop(desktop), m_host(host), m_tree(tree)
{
}

HWND FocusAndActivation::FocusWithin(const Window& top) const
{
    Window* focused = m_tree.FromHandle(m_focus);
    return focused != nullptr && &focused->TopLevel() == &top ? m_focus : nullptr;
}

void FocusAndActivation::Deactivate(Window& top, bool rememberFocus)
{
    // Only the active window can be deactivated; otherwise nothing is sent.
    if (m_active != top.Handle()) {
        return;
    }
    if (rememberFocus) {
        top.RememberFocus(FocusWithin(top));
    }
    // Cleared before WM_ACTIVATE so the handler already sees no active window; lParam 0 names no
    // window gaining activation.
    m_active = nullptr;
    m_desktop.SendMessage(top.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    SetFocus(nullptr);
}

void FocusAndActivation::ActiveWindowGone(const Window& top, bool activateNext)
{
    if (m_active != top.Handle()) {
        return;
    }
    // Cleared without any WM_ACTIVATE, since the window is going away.
    m_active = nullptr;
    if (activateNext) {
        ActivateNext(&top);
    }
}

void FocusAndActivation::WindowGone(HWND handle)
{
    if (m_focus == handle) {
        m_focus = nullptr;
    }
}

void FocusAndActivation::FocusOutOf(const Window& window)
{
    // The focus is dropped, with WM_KILLFOCUS, when it is the window itself or any of its
    // descendants.
    for (const Window* walk = m_tree.FromHandle(m_focus); walk != nullptr; walk = walk->Parent()) {
        if (walk == &window) {
            SetFocus(nullptr);
            return;
        }
    }
}

void FocusAndActivation::ActivateNext(const Window* leaving)
{
    // Activation passes to the owner, as when a dialog closes, or else to the most recent
    // other window that can take it.
    Window* owner = leaving != nullptr ? leaving->Owner() : nullptr;
    if (owner != nullptr && m_tree.FromHandle(owner->Handle()) != nullptr && owner->IsVisible() && owner->IsEnabled() &&
        owner->TopLevelData().showState != ShowState::Minimized) {
        Activate(owner->Handle());
        return;
    }
    // Scanned from the end of TopLevels(); if nothing qualifies, no window is left active.
    for (auto top = m_tree.TopLevels().rbegin(); top != m_tree.TopLevels().rend(); ++top) {
        Window& candidate = **top;
        // WS_CAPTION has two bits; a popup is a candidate only with both of them set.
        const bool popup = (candidate.Style() & WS_POPUP) != 0 && (candidate.Style() & WS_CAPTION) != WS_CAPTION;
        if (&candidate != leaving && candidate.IsVisible() && candidate.IsEnabled() && !popup &&
            candidate.TopLevelData().showState != ShowState::Minimized) {
            Activate(candidate.Handle());
            return;
        }
    }
}

HWND FocusAndActivation::SetFocus(HWND handle)
{
    const HWND previous = m_focus;
    Window* window = m_tree.FromHandle(handle);
    // An unknown handle changes nothing and returns null rather than the previous focus.
    if (handle != nullptr && window == nullptr) {
        return nullptr;
    }
    if (window != nullptr) {
        Window& top = window->TopLevel();
        if (m_active != top.Handle()) {
            Activate(top.Handle());
            // The WM_ACTIVATE handlers may have destroyed the window meanwhile.
            if (m_tree.FromHandle(handle) == nullptr) {
                return previous;
            }
        }
    }
    if (m_focus == handle) {
        return previous;
    }
    const HWND losing = m_focus;
    // Stored before the messages so both handlers already see the new focus.
    m_focus = handle;
    if (losing != nullptr && m_tree.FromHandle(losing) != nullptr) {
        m_desktop.SendMessage(losing, WM_KILLFOCUS, reinterpret_cast<WPARAM>(handle), 0);
    }
    // Skipped when the WM_KILLFOCUS handler moved the focus elsewhere.
    if (handle != nullptr && m_focus == handle) {
        m_desktop.SendMessage(handle, WM_SETFOCUS, reinterpret_cast<WPARAM>(losing), 0);
    }
    return previous;
}

void FocusAndActivation::Activate(HWND handle)
{
    Window* window = m_tree.FromHandle(handle);
    if (window == nullptr) {
        return;
    }
    Window& top = window->TopLevel();
    if (m_active == top.Handle()) {
        return;
    }
    const HWND previous = m_active;
    if (Window* old = m_tree.FromHandle(previous)) {
        old->RememberFocus(FocusWithin(*old));
        // Cleared while WA_INACTIVE is sent, so that handler sees no active window; its lParam
        // names the window gaining activation.
        m_active = nullptr;
        m_desktop.SendMessage(previous, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(top.Handle()));
    }
    m_active = top.Handle();
    // A change the host itself reported is not echoed back to the host.
    if (!m_activationFromHost) {
        m_host.ActivateSurface(top.TopLevelData().surface);
    }
    m_desktop.SendMessage(top.Handle(), WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(previous));
    // Stops when the WA_ACTIVE handler destroyed the window or activated another one.
    if (m_tree.FromHandle(top.Handle()) == nullptr || m_active != top.Handle()) {
        return;
    }
    // Give the keyboard focus back to where it was when the window was last active.
    Window* focused = m_tree.FromHandle(m_focus);
    if (focused == nullptr || &focused->TopLevel() != &top) {
        const HWND remembered = top.TopLevelData().focusBeforeDeactivate;
        Window* rememberedWindow = m_tree.FromHandle(remembered);
        if (rememberedWindow != nullptr && &rememberedWindow->TopLevel() == &top) {
            SetFocus(remembered);
        } else if (!top.IsDialog()) {
            SetFocus(top.Handle());
        }
    }
}

void FocusAndActivation::OnHostFocus(const FocusEvent& event)
{
    Window* top = m_tree.TopLevelOfSurface(event.surface);
    if (top == nullptr) {
        return;
    }
    if (event.focused) {
        if (!top->IsEnabled()) {
            // A window behind a modal dialog hands the activation to the dialog.
            for (auto other = m_tree.TopLevels().rbegin(); other != m_tree.TopLevels().rend(); ++other) {
                // Only visible, enabled windows it owns are tried, last one first; with none,
                // activation stays as it was.
                if ((*other)->Owner() == top && (*other)->IsVisible() && (*other)->IsEnabled()) {
                    Activate((*other)->Handle());
                    return;
                }
            }
            return;
        }
        // Set around the call so Activate skips ActivateSurface for this host-driven change.
        m_activationFromHost = true;
        Activate(top->Handle());
        m_activationFromHost = false;
    } else {
        Deactivate(*top, true);
    }
}

}  // namespace platform
