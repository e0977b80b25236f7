#include "platform/controls/edit.h"

#include "platform/core/default_window_proc.h"
#include "platform/core/desktop.h"
#include "platform/core/virtual_keys.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr std::uintptr_t kCaretTimer = 1;

std::string EncodeUtf8(char32_t character)
{
    std::string bytes;
    const auto value = static_cast<std::uint32_t>(character);
    if (value < 0x80) {
        bytes += static_cast<char>(value);
    } else if (value < 0x800) {
        bytes += static_cast<char>(0xC0 | (value >> 6));
        bytes += static_cast<char>(0x80 | (value & 0x3F));
    } else if (value < 0x10000) {
        bytes += static_cast<char>(0xE0 | (value >> 12));
        bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (value & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (value >> 18));
        bytes += static_cast<char>(0x80 | ((value >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (value & 0x3F));
    }
    return bytes;
}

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

// Message parameters carry 32-bit positions where -1 has a meaning of its own.
long long SignedParameter(std::uintptr_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace

void EditControl::OnCreated()
{
    // The text lives in the model. The window's own text stays empty so that nothing typed
    // into the box is ever taken for a label's '&' access key.
    m_model.SetText(Text());
    GetDesktop().SetWindowText(Handle(), {});
}

LRESULT EditControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the background itself
    case WM_CHAR:
        OnChar(static_cast<char32_t>(wParam));
        return 0;
    case WM_KEYDOWN:
        OnKeyDown(static_cast<UINT>(wParam));
        return Window::WindowProc(message, wParam, lParam);
    case WM_LBUTTONDOWN:
        OnLeftButtonDown({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLeftButtonDoubleClick({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_LBUTTONUP:
        OnLeftButtonUp();
        return 0;
    case WM_CAPTURECHANGED:
        m_dragging = false;
        return 0;
    case WM_SETFOCUS:
        OnSetFocus();
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus();
        return 0;
    case WM_TIMER:
        OnTimer(static_cast<std::uintptr_t>(wParam));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETTEXT:
        return OnSetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT: {
        if (wParam == 0 || lParam == 0) {
            return 0;
        }
        const std::string& text = m_model.Text();
        const std::size_t count = std::min<std::size_t>(text.size(), wParam - 1);
        std::memcpy(reinterpret_cast<char*>(lParam), text.data(), count);
        reinterpret_cast<char*>(lParam)[count] = '\0';
        return static_cast<LRESULT>(count);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_model.Text().size());
    case WM_SETFONT:
    case WM_SIZE: {
        const LRESULT result = Window::WindowProc(message, wParam, lParam);
        ScrollToCaret();
        GetDesktop().InvalidateRect(Handle(), nullptr, false);
        return result;
    }
    case WM_CUT:
        Cut();
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    case EM_GETSEL:
        return OnGetSelection(wParam, lParam);
    case EM_SETSEL:
        OnSetSelection(SignedParameter(wParam), SignedParameter(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case EM_REPLACESEL:
        InsertText(lParam != 0 ? std::string_view(reinterpret_cast<const char*>(lParam)) : std::string_view(), false);
        if (wParam == FALSE && GetDesktop().FromHandle(Handle()) != nullptr) {
            m_model.ForgetUndo();
        }
        return 0;
    case EM_LIMITTEXT:
        m_model.SetLimit(static_cast<std::size_t>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(m_model.Limit());
    case EM_SETREADONLY:
        SetStyle(wParam != 0 ? (Style() | ES_READONLY) : (Style() & ~ES_READONLY));
        GetDesktop().InvalidateRect(Handle(), nullptr, false);
        return TRUE;
    case EM_GETMODIFY:
        return m_modified ? TRUE : FALSE;
    case EM_SETMODIFY:
        m_modified = wParam != 0;
        return 0;
    case EM_CANUNDO:
        return m_model.CanUndo() ? TRUE : FALSE;
    case EM_UNDO:
        UndoLastChange();
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        m_model.ForgetUndo();
        return 0;
    case EM_SCROLLCARET:
        ScrollToCaret();
        GetDesktop().InvalidateRect(Handle(), nullptr, false);
        return TRUE;
    case EM_GETLINECOUNT:
        return 1;
    case EM_GETRECT:
        if (lParam != 0) {
            *reinterpret_cast<RECT*>(lParam) = TextArea();
        }
        return 0;
    case EM_POSFROMCHAR: {
        const std::size_t position = m_model.SnapToBoundary(static_cast<std::size_t>(wParam));
        const int x = TextArea().left + TextOffset(position) - m_scrollOffset;
        return MAKELPARAM(static_cast<WORD>(static_cast<std::int16_t>(x)), static_cast<WORD>(TextTop()));
    }
    case EM_CHARFROMPOS: {
        const std::size_t position = PositionFromPoint(GET_X_LPARAM(lParam), false);
        return static_cast<LRESULT>(std::min<std::size_t>(position, 0xFFFF));
    }
    default:
        return Window::WindowProc(message, wParam, lParam);
    }
}

// ---- Notifications ----

void EditControl::Notify(UINT code)
{
    Window* parent = Parent();
    if (parent == nullptr) {
        return;
    }
    GetDesktop().SendMessage(parent->Handle(), WM_COMMAND,
                             MAKEWPARAM(static_cast<WORD>(ControlId()), static_cast<WORD>(code)),
                             reinterpret_cast<LPARAM>(Handle()));
}

void EditControl::AfterUserChange(bool changed, bool truncated)
{
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    if (changed) {
        m_modified = true;
        ScrollToCaret();
        ShowCaretNow();
        desktop.InvalidateRect(self, nullptr, false);
        Notify(EN_UPDATE);
        if (desktop.FromHandle(self) != nullptr) {
            Notify(EN_CHANGE);
        }
    }
    if (truncated && desktop.FromHandle(self) != nullptr) {
        desktop.Beep(0);
        Notify(EN_MAXTEXT);
    }
}

void EditControl::InsertText(std::string_view text, bool typing)
{
    bool cut = false;
    if ((Style() & ES_AUTOHSCROLL) == 0) {
        // Without sideways scrolling the line takes only what fits in the box.
        const std::string& current = m_model.Text();
        const std::string before = current.substr(0, m_model.SelectionStart());
        const std::string after = current.substr(m_model.SelectionEnd());
        EditTextModel pieces;
        pieces.SetText(text);
        std::size_t low = 0;
        std::size_t high = pieces.CharacterCount();
        while (low < high) {
            const std::size_t middle = (low + high + 1) / 2;
            const std::size_t length = pieces.PositionOfCharacter(middle);
            if (FitsWithoutScrolling(before + std::string(text.substr(0, length)) + after)) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        const std::size_t fitting = pieces.PositionOfCharacter(low);
        cut = fitting < text.size();
        text = text.substr(0, fitting);
    }
    const EditTextModel::InsertResult result = m_model.ReplaceSelection(text, typing);
    AfterUserChange(result.changed, result.truncated || cut);
}

// ---- Keyboard ----

void EditControl::OnChar(char32_t character)
{
    if (character < 0x20 || character == 0x7F || character > 0x10FFFF) {
        return;  // control keys are handled as key presses
    }
    if (IsReadOnly()) {
        return;
    }
    InsertText(EncodeUtf8(character), true);
}

void EditControl::OnKeyDown(UINT virtualKey)
{
    Desktop& desktop = GetDesktop();
    const bool shift = desktop.IsKeyDown(VK_SHIFT);
    const bool control = desktop.IsKeyDown(VK_CONTROL);
    const std::size_t caret = m_model.Caret();
    std::size_t target = caret;
    switch (virtualKey) {
    case VK_LEFT:
    case VK_UP:
        if (control) {
            target = m_model.PreviousWordStart(caret);
        } else if (m_model.HasSelection() && !shift) {
            target = m_model.SelectionStart();
        } else {
            target = m_model.PreviousCharacter(caret);
        }
        break;
    case VK_RIGHT:
    case VK_DOWN:
        if (control) {
            target = m_model.NextWordStart(caret);
        } else if (m_model.HasSelection() && !shift) {
            target = m_model.SelectionEnd();
        } else {
            target = m_model.NextCharacter(caret);
        }
        break;
    case VK_HOME:
        target = 0;
        break;
    case VK_END:
        target = m_model.Text().size();
        break;
    case VK_BACK:
        if (!IsReadOnly()) {
            if (control && !m_model.HasSelection()) {
                m_model.Select(m_model.PreviousWordStart(caret), caret);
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
        if (!control || desktop.IsKeyDown(VK_MENU)) {
            return;
        }
        if (virtualKey == 'A') {
            m_model.SelectAll();
            ScrollToCaret();
            desktop.InvalidateRect(Handle(), nullptr, false);
        } else if (virtualKey == 'C') {
            Copy();
        } else if (virtualKey == 'V') {
            Paste();
        } else if (virtualKey == 'X') {
            Cut();
        } else {
            UndoLastChange();
        }
        return;
    default:
        return;
    }
    m_model.MoveCaret(target, shift);
    ScrollToCaret();
    ShowCaretNow();
    desktop.InvalidateRect(Handle(), nullptr, false);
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

void EditControl::OnLeftButtonDown(POINT point, bool shift)
{
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    if (desktop.Focus() != self) {
        desktop.SetFocus(self);
        if (desktop.FromHandle(self) == nullptr || desktop.Focus() != self) {
            return;
        }
    }
    m_model.MoveCaret(PositionFromPoint(point.x, false), shift);
    desktop.SetCapture(self);
    m_dragging = true;
    ScrollToCaret();
    ShowCaretNow();
    desktop.InvalidateRect(self, nullptr, false);
}

void EditControl::OnLeftButtonDoubleClick(POINT point)
{
    const EditTextModel::Range word = m_model.WordAt(PositionFromPoint(point.x, true));
    m_model.Select(word.start, word.end);
    ScrollToCaret();
    ShowCaretNow();
    GetDesktop().InvalidateRect(Handle(), nullptr, false);
}

void EditControl::OnMouseMove(POINT point)
{
    if (!m_dragging) {
        return;
    }
    const std::size_t position = PositionFromPoint(point.x, false);
    if (position == m_model.Caret()) {
        return;
    }
    m_model.MoveCaret(position, true);
    ScrollToCaret();
    ShowCaretNow();
    GetDesktop().InvalidateRect(Handle(), nullptr, false);
}

void EditControl::OnLeftButtonUp()
{
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    if (GetDesktop().Capture() == Handle()) {
        GetDesktop().ReleaseCapture();
    }
}

// ---- Focus and the caret ----

void EditControl::OnSetFocus()
{
    m_focused = true;
    ShowCaretNow();
    GetDesktop().InvalidateRect(Handle(), nullptr, false);
    Notify(EN_SETFOCUS);
}

void EditControl::OnKillFocus()
{
    Desktop& desktop = GetDesktop();
    m_focused = false;
    desktop.KillTimer(Handle(), kCaretTimer);
    if (m_dragging) {
        m_dragging = false;
        if (desktop.Capture() == Handle()) {
            desktop.ReleaseCapture();
        }
    }
    desktop.InvalidateRect(Handle(), nullptr, false);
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

// ---- Text and selection messages ----

LRESULT EditControl::OnSetText(const char* text)
{
    m_model.SetText(text != nullptr ? std::string_view(text) : std::string_view());
    m_modified = false;
    m_scrollOffset = 0;
    ScrollToCaret();
    GetDesktop().InvalidateRect(Handle(), nullptr, false);
    const HWND self = Handle();
    Notify(EN_UPDATE);
    if (GetDesktop().FromHandle(self) != nullptr) {
        Notify(EN_CHANGE);
    }
    return TRUE;
}

LRESULT EditControl::OnGetSelection(WPARAM startOut, LPARAM endOut) const
{
    const auto start = static_cast<DWORD>(m_model.SelectionStart());
    const auto end = static_cast<DWORD>(m_model.SelectionEnd());
    if (startOut != 0) {
        *reinterpret_cast<DWORD*>(startOut) = start;
    }
    if (endOut != 0) {
        *reinterpret_cast<DWORD*>(endOut) = end;
    }
    const auto low = static_cast<WORD>(std::min<DWORD>(start, 0xFFFF));
    const auto high = static_cast<WORD>(std::min<DWORD>(end, 0xFFFF));
    return MAKELPARAM(low, high);
}

void EditControl::OnSetSelection(long long start, long long end)
{
    const std::size_t length = m_model.Text().size();
    if (start < 0) {
        m_model.Select(m_model.Caret(), m_model.Caret());
    } else {
        const std::size_t anchor = std::min<std::size_t>(static_cast<std::size_t>(start), length);
        const std::size_t caret = end < 0 ? length : std::min<std::size_t>(static_cast<std::size_t>(end), length);
        m_model.Select(anchor, caret);
    }
    ScrollToCaret();
    ShowCaretNow();
    GetDesktop().InvalidateRect(Handle(), nullptr, false);
}

}  // namespace platform
