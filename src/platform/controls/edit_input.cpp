// The edit box's keyboard, mouse and focus handling.
#include "platform/controls/edit.h"

#include "platform/base/utf8.h"
#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// ---- Keyboard ----

void EditControl::OnChar(char32_t character, KeyFlags)
{
    // Values beyond 0x10FFFF are dropped too, so AppendUtf8 only gets values in Unicode's range.
    if (character < 0x20 || character == 0x7F || character > 0x10FFFF) {
        return;  // control keys are handled as key presses
    }
    if (IsReadOnly()) {
        return;
    }
    std::string bytes;
    AppendUtf8(bytes, character);
    // typing is true only here, for characters the user types.
    InsertText(bytes, true);
}

void EditControl::OnKeyDown(UINT virtualKey, KeyFlags flags)
{
    // The box acts on the key first; the base class's handling runs after it either way.
    EditKey(virtualKey);
    Control::OnKeyDown(virtualKey, flags);
}

namespace {

// Where an arrow, Home or End key moves the caret; nothing for any other key.
std::optional<std::size_t> CaretTarget(const EditTextModel& model, UINT virtualKey, bool shift, bool control)
{
    const std::size_t caret = model.Caret();
    switch (virtualKey) {
    case VK_LEFT:
    // Up and Down act as Left and Right on the single line.
    case VK_UP:
        if (control) {
            return model.Boundaries().PreviousWordStart(caret);
        }
        // With a selection and no Shift, the caret jumps to the selection's start instead of
        // stepping one character; with Shift it steps from the caret.
        return model.HasSelection() && !shift ? model.SelectionStart() : model.Boundaries().PreviousCharacter(caret);
    case VK_RIGHT:
    case VK_DOWN:
        if (control) {
            return model.Boundaries().NextWordStart(caret);
        }
        return model.HasSelection() && !shift ? model.SelectionEnd() : model.Boundaries().NextCharacter(caret);
    case VK_HOME:
        // Home and End go to byte 0 and to the text's byte length, both of which are character
        // boundaries.
        return 0;
    case VK_END:
        return model.Text().size();
    default:
        return std::nullopt;
    }
}

}  // namespace

void EditControl::EditKey(UINT virtualKey)
{
    Desktop& desktop = GetDesktop();
    const bool shift = desktop.Input().IsKeyDown(VK_SHIFT);
    const bool control = desktop.Input().IsKeyDown(VK_CONTROL);
    if (const std::optional<std::size_t> target = CaretTarget(m_model, virtualKey, shift, control)) {
        // MoveCaret is told whether Shift is held, which decides whether the selection is
        // extended.
        m_model.MoveCaret(*target, shift);
        m_caret.Follow();
        return;
    }
    switch (virtualKey) {
    case VK_BACK:
        if (!IsReadOnly()) {
            // Ctrl+Backspace first selects back to the word's start, so the delete removes the
            // whole word.
            if (control && !m_model.HasSelection()) {
                m_model.Select(m_model.Boundaries().PreviousWordStart(m_model.Caret()), m_model.Caret());
            }
            AfterUserChange(m_model.DeleteBackward(), false);
        }
        return;
    case VK_DELETE:
        // Shift+Delete cuts, and Cut itself refuses in a read-only or password box.
        if (shift) {
            m_clipboard.Cut();
        } else if (!IsReadOnly()) {
            AfterUserChange(m_model.DeleteForward(), false);
        }
        return;
    case VK_INSERT:
        // Ctrl+Insert copies and Shift+Insert pastes; Ctrl wins when both are held.
        if (control) {
            m_clipboard.Copy();
        } else if (shift) {
            m_clipboard.Paste();
        }
        return;
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Z':
        // Ctrl together with Alt is left alone, since that pair also comes from AltGr while typing
        // characters.
        if (control && !desktop.Input().IsKeyDown(VK_MENU)) {
            OnShortcut(virtualKey);
        }
        return;
    default:
        return;
    }
}

void EditControl::OnShortcut(UINT letter)
{
    switch (letter) {
    case 'A':
        m_model.SelectAll();
        m_caret.ScrollToCaret();
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
        return;
    case 'C':
        m_clipboard.Copy();
        return;
    case 'V':
        m_clipboard.Paste();
        return;
    case 'X':
        m_clipboard.Cut();
        return;
    default:
        // The only letter left here is 'Z', so Ctrl+Z undoes.
        UndoLastChange();
        return;
    }
}

// ---- Undo ----

void EditControl::UndoLastChange()
{
    // A read-only box never undoes, and a model with nothing to undo leaves the box and its
    // notifications untouched.
    if (IsReadOnly() || !m_model.Undo()) {
        return;
    }
    // An undone change is reported as a user change, which marks the box modified.
    AfterUserChange(true, false);
}

// ---- Mouse ----

void EditControl::OnLeftButtonDown(POINT point, MouseKeys keys)
{
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    // Clicking an unfocused box takes the focus first. The focus handlers may destroy the box or
    // move the focus elsewhere, and in that case the click goes no further.
    if (desktop.Focusing().Focus() != self) {
        desktop.Focusing().SetFocus(self);
        if (desktop.FromHandle(self) == nullptr || desktop.Focusing().Focus() != self) {
            return;
        }
    }
    // Shift+click extends the selection to the click point.
    m_model.MoveCaret(TextLayout().PositionFromPoint(point.x, false, m_caret.ScrollOffset()), keys.shift);
    // The capture keeps mouse moves coming while the drag leaves the box, until the button is
    // released or the capture is lost.
    desktop.Input().SetCapture(self);
    m_dragging = true;
    m_caret.Follow();
}

void EditControl::OnLeftButtonDoubleClick(POINT point, MouseKeys)
{
    // A double click selects the whole word under the pointer.
    const std::size_t position = TextLayout().PositionFromPoint(point.x, true, m_caret.ScrollOffset());
    const EditTextBoundaries::Range word = m_model.Boundaries().WordAt(position);
    m_model.Select(word.start, word.end);
    m_caret.Follow();
}

void EditControl::OnMouseMove(POINT point, MouseKeys)
{
    if (!m_dragging) {
        return;
    }
    const std::size_t position = TextLayout().PositionFromPoint(point.x, false, m_caret.ScrollOffset());
    // An unchanged caret position causes no repaint.
    if (position == m_model.Caret()) {
        return;
    }
    m_model.MoveCaret(position, true);
    m_caret.Follow();
}

void EditControl::OnLeftButtonUp(POINT, MouseKeys)
{
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    // The capture is released only if this box still holds it.
    if (GetDesktop().Input().Capture() == Handle()) {
        GetDesktop().Input().ReleaseCapture();
    }
}

// ---- Focus ----

void EditControl::OnSetFocus(HWND)
{
    m_caret.OnFocusChange(true);
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
    Notify(EN_SETFOCUS);
}

void EditControl::OnKillFocus(HWND)
{
    Desktop& desktop = GetDesktop();
    m_caret.OnFocusChange(false);
    // A drag in progress ends when the focus leaves.
    if (m_dragging) {
        m_dragging = false;
        if (desktop.Input().Capture() == Handle()) {
            desktop.Input().ReleaseCapture();
        }
    }
    desktop.Painting().InvalidateRect(Handle(), nullptr, false);
    Notify(EN_KILLFOCUS);
}

}  // namespace platform
