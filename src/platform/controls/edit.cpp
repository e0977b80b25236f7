// The edit box's messages: the text, the selection, the limit and the notifications.
#include "platform/controls/edit.h"

#include "platform/controls/edit_painter.h"
#include "platform/controls/control_messages.h"
#include "platform/core/desktop.h"
#include "platform/gdi/font.h"

#include <algorithm>
#include <cstdint>

namespace platform {

void EditControl::OnCreated()
{
    // The text lives in the model. The window's own text stays empty so that nothing typed
    // into the box is ever taken for a label's '&' access key.
    m_model.SetText(Text());
    // The model has already taken the creation text, so clearing the window's copy loses nothing;
    // swapping these two lines would start the box empty.
    GetDesktop().States().SetWindowText(Handle(), {});
}

LRESULT EditControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // OnEditMessage and OnPositionMessage leave this true for each EM_ message they answer and set
    // it false for any other.
    bool handled = true;
    const LRESULT editResult = OnEditMessage(message, wParam, lParam, handled);
    if (handled) {
        return editResult;
    }
    switch (message) {
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills the background itself
    case WM_TIMER:
        m_caret.OnTimer(static_cast<std::uintptr_t>(wParam));
        return 0;
    case WM_GETDLGCODE:
        return DLGC_HASSETSEL | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_SETTEXT:
        return OnSetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        // wParam is the caller's buffer size in bytes, NUL included; the result counts the copied
        // bytes without it.
        return static_cast<LRESULT>(CopyTextToBuffer(m_model.Text(), reinterpret_cast<char*>(lParam), wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(m_model.Text().size());
    case WM_SETFONT:
    case WM_SIZE: {
        // The base class takes the new font or size first, so the scroll below measures with the
        // new layout.
        const LRESULT result = Control::OnMessage(message, wParam, lParam);
        m_caret.ScrollToCaret();
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
        return result;
    }
    case WM_CUT:
        m_clipboard.Cut();
        return 0;
    case WM_COPY:
        m_clipboard.Copy();
        return 0;
    case WM_PASTE:
        m_clipboard.Paste();
        return 0;
    case WM_CLEAR:
        m_clipboard.Clear();
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

LRESULT EditControl::OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case EM_GETSEL:
        return OnGetSelection(wParam, lParam);
    case EM_SETSEL:
        // Both ends go through SignedParameter so that -1 survives the trip through a 64-bit
        // WPARAM or LPARAM.
        OnSetSelection(SignedParameter(wParam), SignedParameter(static_cast<std::uintptr_t>(lParam)));
        return 0;
    case EM_REPLACESEL:
        // A null lParam replaces the selection with nothing, which deletes it.
        InsertText(lParam != 0 ? std::string_view(reinterpret_cast<const char*>(lParam)) : std::string_view(), false);
        // wParam FALSE asks for an edit that cannot be undone. The handle lookup guards against
        // the parent having destroyed the box while InsertText notified it.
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
        // Only the style bit changes; IsReadOnly reads it again on each later edit.
        SetStyle(wParam != 0 ? (Style() | ES_READONLY) : (Style() & ~ES_READONLY));
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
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
    default:
        return OnPositionMessage(message, wParam, lParam, handled);
    }
}

LRESULT EditControl::OnPositionMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case EM_SCROLLCARET:
        m_caret.ScrollToCaret();
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
        return TRUE;
    case EM_GETLINECOUNT:
        return 1;
    case EM_GETRECT:
        if (lParam != 0) {
            *reinterpret_cast<RECT*>(lParam) = TextLayout().TextArea();
        }
        return 0;
    case EM_POSFROMCHAR: {
        // An index inside a multi-byte character is moved to a character boundary before it is
        // measured.
        const std::size_t position = m_model.Boundaries().SnapToBoundary(static_cast<std::size_t>(wParam));
        const EditTextLayout layout = TextLayout();
        // x is in client pixels after the sideways scroll, so it is negative for a character
        // scrolled off to the left; the int16 cast keeps that sign in the low word.
        const int x = layout.TextArea().left + layout.TextOffset(position) - m_caret.ScrollOffset();
        return MAKELPARAM(static_cast<WORD>(static_cast<std::int16_t>(x)), static_cast<WORD>(layout.TextTop()));
    }
    case EM_CHARFROMPOS: {
        const std::size_t position = TextLayout().PositionFromPoint(GET_X_LPARAM(lParam), false, m_caret.ScrollOffset());
        // The result has room for 16 bits only, so positions past 0xFFFF read as 0xFFFF.
        return static_cast<LRESULT>(std::min<std::size_t>(position, 0xFFFF));
    }
    default:
        handled = false;
        return 0;
    }
}

// ---- Notifications ----

void EditControl::Notify(UINT code) { NotifyParentCommand(*this, code); }

void EditControl::AfterUserChange(bool changed, bool truncated)
{
    // The handle is kept in a local because the parent may destroy this window during any Notify;
    // each later step first checks that the desktop still knows the handle.
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    if (changed) {
        m_modified = true;
        m_caret.Follow();
        Notify(EN_UPDATE);
        if (desktop.FromHandle(self) != nullptr) {
            Notify(EN_CHANGE);
        }
    }
    if (truncated && desktop.FromHandle(self) != nullptr) {
        // A cut edit beeps and reports EN_MAXTEXT even when nothing was changed.
        desktop.GetHost().Beep(0);
        Notify(EN_MAXTEXT);
    }
}

// Without sideways scrolling the line takes only what fits in the box.
std::size_t EditControl::FittingLength(std::string_view text) const
{
    const std::string& current = m_model.Text();
    const std::string before = current.substr(0, m_model.SelectionStart());
    const std::string after = current.substr(m_model.SelectionEnd());
    const EditTextBoundaries pieces(text);
    // Binary search over character counts for the longest prefix whose line still fits the box
    // with the text before and after the selection around it.
    std::size_t low = 0;
    std::size_t high = pieces.CharacterCount();
    while (low < high) {
        // Rounding middle up means low = middle always makes progress. With low 0 and high 5, 3 is
        // tried; if it fits, low becomes 3 and 4 is tried; if that fails, high becomes 3 and the
        // search ends on 3 characters.
        const std::size_t middle = (low + high + 1) / 2;
        const std::size_t length = pieces.PositionOfCharacter(middle);
        if (TextLayout().Fits(before + std::string(text.substr(0, length)) + after)) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // The count is turned back into a byte length, so the cut never splits a multi-byte character.
    return pieces.PositionOfCharacter(low);
}

void EditControl::InsertText(std::string_view text, bool typing)
{
    bool cut = false;
    // Without ES_AUTOHSCROLL the insert is trimmed to what fits, and a trim counts as truncation
    // for the EN_MAXTEXT beep.
    if ((Style() & ES_AUTOHSCROLL) == 0) {
        const std::size_t fitting = FittingLength(text);
        cut = fitting < text.size();
        text = text.substr(0, fitting);
    }
    const EditTextModel::InsertResult result = m_model.ReplaceSelection(text, typing);
    // The model's own truncated flag and the width cut are merged before notifying.
    AfterUserChange(result.changed, result.truncated || cut);
}

// ---- Text and selection messages ----

LRESULT EditControl::OnSetText(const char* text)
{
    // A null text empties the box.
    m_model.SetText(text != nullptr ? std::string_view(text) : std::string_view());
    m_modified = false;
    // The offset is zeroed before ScrollToCaret, so the new text is placed from its start rather
    // than from the old offset.
    m_caret.ResetScroll();
    m_caret.ScrollToCaret();
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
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
    // Each pointer, when given, gets the full 32-bit position; only the packed return value is
    // clamped to 16 bits per end.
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
    // A negative start removes the selection and leaves the caret where it was.
    if (start < 0) {
        m_model.Select(m_model.Caret(), m_model.Caret());
    } else {
        const std::size_t anchor = std::min<std::size_t>(static_cast<std::size_t>(start), length);
        // A negative end means the end of the text. Both ends are clamped to the text length, and
        // start stays the anchor even when it lies past end.
        const std::size_t caret = end < 0 ? length : std::min<std::size_t>(static_cast<std::size_t>(end), length);
        m_model.Select(anchor, caret);
    }
    m_caret.Follow();
}

// ---- Geometry and painting ----

EditTextLayout EditControl::TextLayout() const
{
    // Without a font of its own the box measures with DefaultGuiFont; ES_PASSWORD is handed to the
    // layout as well.
    return {m_model, Font() != nullptr ? Font() : DefaultGuiFont(), ClientRect(), (Style() & ES_PASSWORD) != 0};
}

// A fresh EditPainter is built for each WM_PAINT, so the layout it uses matches the current font,
// size and text.
void EditControl::OnPaint(HDC dc, const RECT&) { EditPainter(*this, m_model, m_caret, dc).Paint(); }

}  // namespace platform
