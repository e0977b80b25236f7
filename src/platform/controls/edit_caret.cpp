/*
 * Keeps an edit box's caret in view and blinking. ScrollToCaret adjusts the sideways pixel offset
 * that the painter and the hit tests read, and a desktop timer flips the shown flag while the box
 * has the focus. Follow is the usual entry after the caret moves. Focus changes start and stop the
 * timer, and each scroll or blink invalidates the box.
 */
#include "platform/controls/edit_caret.h"

#include "platform/controls/edit.h"
#include "platform/core/desktop.h"

#include <algorithm>

namespace platform {
namespace {

// OnTimer receives every WM_TIMER the box gets and ignores any other id.
constexpr std::uintptr_t kCaretTimer = 1;

}  // namespace

void EditCaret::ScrollToCaret()
{
    const EditTextLayout layout = m_edit.TextLayout();
    const int width = layout.TextArea().Width();
    // A box with no text area does not scroll.
    if (width <= 0) {
        m_scrollOffset = 0;
        return;
    }
    const int caretX = layout.TextOffset(m_model.Caret());
    const int textWidth = layout.TextOffset(m_model.Text().size());
    const int previous = m_scrollOffset;
    // Jumping a quarter of the box at a time keeps some text in view around the caret.
    if (caretX < m_scrollOffset) {
        m_scrollOffset = std::max(0, caretX - width / 4);
    } else if (caretX > m_scrollOffset + width - 1) {
        // With width 100, offset 0 and the caret at 130: 130 > 99, so the offset becomes
        // 130-100+1+25 = 56, before the clamp below.
        m_scrollOffset = caretX - width + 1 + width / 4;
    }
    // The largest offset leaves one pixel past the text's end for the caret; with text 140 wide,
    // the 56 above is clamped to 41.
    const int largest = std::max(0, textWidth - width + 1);
    m_scrollOffset = std::clamp(m_scrollOffset, 0, largest);
    // Only an offset that actually changed triggers a repaint.
    if (m_scrollOffset != previous) {
        m_edit.GetDesktop().Painting().InvalidateRect(m_edit.Handle(), nullptr, false);
    }
}

void EditCaret::ShowNow()
{
    m_shown = true;
    if (m_focused) {
        // Restarting the timer keeps the caret steady while the user works.
        m_edit.GetDesktop().SetTimer(m_edit.Handle(), kCaretTimer, kBlinkMilliseconds);
    }
}

void EditCaret::Follow()
{
    ScrollToCaret();
    ShowNow();
    m_edit.GetDesktop().Painting().InvalidateRect(m_edit.Handle(), nullptr, false);
}

void EditCaret::OnFocusChange(bool gained)
{
    m_focused = gained;
    if (gained) {
        ShowNow();
    } else {
        // Losing the focus stops the blink; IsShown is false without the focus anyway.
        m_edit.GetDesktop().KillTimer(m_edit.Handle(), kCaretTimer);
    }
}

void EditCaret::OnTimer(std::uintptr_t id)
{
    if (id != kCaretTimer) {
        return;
    }
    // A tick that arrives after the focus left stops the timer instead of flipping the caret.
    if (!m_focused) {
        m_edit.GetDesktop().KillTimer(m_edit.Handle(), kCaretTimer);
        return;
    }
    m_shown = !m_shown;
    m_edit.GetDesktop().Painting().InvalidateRect(m_edit.Handle(), nullptr, false);
}

}  // namespace platform
