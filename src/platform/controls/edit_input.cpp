// The edit box's keyboard, clipboard, mouse and caret handling.
#include "platform/controls/edit.h"

#include "platform/base/utf8.h"
#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"

#include <cstdint>
#include <optional>
#include <string>

namespace platform {
namespace {

constexpr std::uintptr_t kCaretTimer = 1;

// A single line holds no line break: pasted line breaks become blanks (a CR LF pair one
// blank), and NUL bytes, which no window text can carry, are dropped.
std::string SingleLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (character == '\r') {
            line += ' ';
            if (index + 1 < text.size() && text[index + 1] == '\n') {
                ++index;
            }
        } else if (character == '\n') {
            line += ' ';
        } else if (character != '\0') {
            line += character;
        }
    }
    return line;
}

}  // namespace

// ---- Keyboard ----

void EditControl::OnChar(char32_t character, KeyFlags)
{
    if (character < 0x20 || character == 0x7F || character > 0x10FFFF) {
        return;  // control keys are handled as key presses
    }
    if (IsReadOnly()) {
        return;
    }
    std::string bytes;
    AppendUtf8(bytes, character);
    InsertText(bytes, true);
}

void EditControl::OnKeyDown(UINT virtualKey, KeyFlags flags)
{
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
    case VK_UP:
        if (control) {
            return model.PreviousWordStart(caret);
        }
        return model.HasSelection() && !shift ? model.SelectionStart() : model.PreviousCharacter(caret);
    case VK_RIGHT:
    case VK_DOWN:
        if (control) {
            return model.NextWordStart(caret);
        }
        return model.HasSelection() && !shift ? model.SelectionEnd() : model.NextCharacter(caret);
    case VK_HOME:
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
        m_model.MoveCaret(*target, shift);
        ScrollToCaret();
        ShowCaretNow();
        desktop.Painting().InvalidateRect(Handle(), nullptr, false);
        return;
    }
    switch (virtualKey) {
    case VK_BACK:
        if (!IsReadOnly()) {
            if (control && !m_model.HasSelection()) {
                m_model.Select(m_model.PreviousWordStart(m_model.Caret()), m_model.Caret());
            }
            AfterUserChange(m_model.DeleteBackward(), false);
        }
        return;
    case VK_DELETE:
        if (shift) {
            Cut();
        } else if (!IsReadOnly()) {
            AfterUserChange(m_model.DeleteForward(), false);
        }
        return;
    case VK_INSERT:
        if (control) {
            Copy();
        } else if (shift) {
            Paste();
        }
        return;
    case 'A':
    case 'C':
    case 'V':
    case 'X':
    case 'Z':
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
        ScrollToCaret();
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
        return;
    case 'C':
        Copy();
        return;
    case 'V':
        Paste();
        return;
    case 'X':
        Cut();
        return;
    default:
        UndoLastChange();
        return;
    }
}

// ---- Clipboard and undo ----

void EditControl::Copy()
{
    if (!m_model.HasSelection() || (Style() & ES_PASSWORD) != 0) {
        return;
    }
    GetDesktop().GetHost().SetClipboardText(m_model.SelectedText());
}

void EditControl::Cut()
{
    if (IsReadOnly() || (Style() & ES_PASSWORD) != 0) {
        return;
    }
    Copy();
    Clear();
}

void EditControl::Clear()
{
    if (IsReadOnly() || !m_model.HasSelection()) {
        return;
    }
    AfterUserChange(m_model.DeleteBackward(), false);
}

void EditControl::Paste()
{
    if (IsReadOnly()) {
        return;
    }
    const std::string text = SingleLine(GetDesktop().GetHost().ClipboardText());
    if (text.empty()) {
        return;
    }
    InsertText(text, false);
}

void EditControl::UndoLastChange()
{
    if (IsReadOnly() || !m_model.Undo()) {
        return;
    }
    AfterUserChange(true, false);
}

// ---- Mouse ----

void EditControl::OnLeftButtonDown(POINT point, MouseKeys keys)
{
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    if (desktop.Focusing().Focus() != self) {
        desktop.Focusing().SetFocus(self);
        if (desktop.FromHandle(self) == nullptr || desktop.Focusing().Focus() != self) {
            return;
        }
    }
    m_model.MoveCaret(TextLayout().PositionFromPoint(point.x, false, m_scrollOffset), keys.shift);
    desktop.Input().SetCapture(self);
    m_dragging = true;
    ScrollToCaret();
    ShowCaretNow();
    desktop.Painting().InvalidateRect(self, nullptr, false);
}

void EditControl::OnLeftButtonDoubleClick(POINT point, MouseKeys)
{
    const EditTextModel::Range word = m_model.WordAt(TextLayout().PositionFromPoint(point.x, true, m_scrollOffset));
    m_model.Select(word.start, word.end);
    ScrollToCaret();
    ShowCaretNow();
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
}

void EditControl::OnMouseMove(POINT point, MouseKeys)
{
    if (!m_dragging) {
        return;
    }
    const std::size_t position = TextLayout().PositionFromPoint(point.x, false, m_scrollOffset);
    if (position == m_model.Caret()) {
        return;
    }
    m_model.MoveCaret(position, true);
    ScrollToCaret();
    ShowCaretNow();
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
}

void EditControl::OnLeftButtonUp(POINT, MouseKeys)
{
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    if (GetDesktop().Input().Capture() == Handle()) {
        GetDesktop().Input().ReleaseCapture();
    }
}

// ---- Focus and the caret ----

void EditControl::OnSetFocus(HWND)
{
    m_focused = true;
    ShowCaretNow();
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
    Notify(EN_SETFOCUS);
}

void EditControl::OnKillFocus(HWND)
{
    Desktop& desktop = GetDesktop();
    m_focused = false;
    desktop.KillTimer(Handle(), kCaretTimer);
    if (m_dragging) {
        m_dragging = false;
        if (desktop.Input().Capture() == Handle()) {
            desktop.Input().ReleaseCapture();
        }
    }
    desktop.Painting().InvalidateRect(Handle(), nullptr, false);
    Notify(EN_KILLFOCUS);
}

void EditControl::ShowCaretNow()
{
    m_caretShown = true;
    if (m_focused) {
        // Restarting the timer keeps the caret steady while the user works.
        GetDesktop().SetTimer(Handle(), kCaretTimer, kCaretBlinkMilliseconds);
    }
}

void EditControl::OnTimer(std::uintptr_t id)
{
    if (id != kCaretTimer) {
        return;
    }
    if (!m_focused) {
        GetDesktop().KillTimer(Handle(), kCaretTimer);
        return;
    }
    m_caretShown = !m_caretShown;
    InvalidateCaret();
}

}  // namespace platform
