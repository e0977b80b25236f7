/*
 * Answers the combo box's requests by trying three groups in turn. The string requests act on the
 * shared ComboBoxStrings and keep the selection, the open list and the painted field in step. The
 * requests about the edit field and the drop-down are mostly passed on to those parts. The
 * window-text requests come last. Selection changes go through the combo box's SelectItem rather
 * than the strings, and a message that no group knows leaves `handled` false for the caller.
 */
#include "platform/controls/combo_box_messages.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/combo_box_list.h"
#include "platform/controls/control_messages.h"
#include "platform/core/desktop.h"
#include "platform/protocol/edit_protocol.h"

#include <algorithm>
#include <cstdint>

namespace platform {
namespace {

// CB_FINDSTRING and CB_FINDSTRINGEXACT: the index found, or CB_ERR.
LRESULT FindString(const ComboBoxStrings& strings, long long startAfter, const char* text, bool exact)
{
    // A null text finds nothing and gives CB_ERR without searching; otherwise the search starts
    // after `startAfter` and wraps round, so a search from -1 covers every string from the first.
    const int found = text != nullptr ? strings.Find(startAfter, text, exact) : ComboBoxStrings::kNone;
    return found == ComboBoxStrings::kNone ? CB_ERR : found;
}

// CB_GETLBTEXT: the caller sized the buffer with CB_GETLBTEXTLEN.
LRESULT CopyItemText(const ComboBoxStrings& strings, long long index, char* buffer)
{
    // The index is checked as the caller's 64-bit value before it is narrowed to int for Text.
    if (!strings.Contains(index)) {
        return CB_ERR;
    }
    const std::string_view text = strings.Text(static_cast<int>(index));
    // A null buffer only reports the length; the count returned leaves out the terminating zero.
    if (buffer != nullptr) {
        std::copy(text.begin(), text.end(), buffer);
        buffer[text.size()] = '\0';
    }
    return static_cast<LRESULT>(text.size());
}

}  // namespace

LRESULT ComboBoxMessages::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // Each group clears `handled` only for a message it does not know, so the flag is set again
    // before the next group is tried.
    LRESULT result = OnStringMessage(message, wParam, lParam, handled);
    if (handled) {
        return result;
    }
    handled = true;
    result = OnFieldMessage(message, wParam, lParam, handled);
    if (handled) {
        return result;
    }
    handled = true;
    return OnTextMessage(message, wParam, lParam, handled);
}

LRESULT ComboBoxMessages::OnStringMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    // Indexes are kept as long long, so a negative or very large wParam reaches the range checks
    // in ComboBoxStrings before anything is narrowed to int.
    const long long index = SignedParameter(wParam);
    const auto* text = reinterpret_cast<const char*>(lParam);
    switch (message) {
    case CB_ADDSTRING:
        if (text == nullptr) {
            return CB_ERR;
        }
        // With CBS_SORT the string goes after every entry that compares equal ignoring case: with
        // "apple" and "Banana", adding "banana" lands at 2. Without CBS_SORT it goes at the end.
        return InsertString((m_combo.Style() & CBS_SORT) != 0 ? m_strings.SortedPosition(text) : m_strings.Count(),
                            text);
    case CB_INSERTSTRING:
        return InsertString(index, text);
    case CB_DELETESTRING:
        return DeleteString(index);
    case CB_RESETCONTENT:
        ResetContent();
        return CB_OKAY;
    case CB_GETCOUNT:
        return m_strings.Count();
    case CB_GETCURSEL:
        return m_strings.Selection();
    case CB_SETCURSEL:
        // An index that names no string, such as -1, clears the selection and answers CB_ERR.
        m_combo.SelectItem(m_strings.Contains(index) ? static_cast<int>(index) : ComboBoxStrings::kNone);
        return m_strings.Contains(index) ? index : CB_ERR;
    case CB_GETLBTEXT:
        return CopyItemText(m_strings, index, reinterpret_cast<char*>(lParam));
    case CB_GETLBTEXTLEN:
        return m_strings.Contains(index) ? static_cast<LRESULT>(m_strings.Text(static_cast<int>(index)).size()) : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return FindString(m_strings, index, text, message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        // This is a prefix search; when nothing matches, the selection is left as it was.
        const LRESULT found = FindString(m_strings, index, text, false);
        if (found != CB_ERR) {
            m_combo.SelectItem(static_cast<int>(found));
        }
        return found;
    }
    case CB_GETITEMDATA:
        // CB_ERR is returned for an index that names no string, where Data alone would give 0.
        return m_strings.Contains(index) ? m_strings.Data(static_cast<int>(index)) : CB_ERR;
    case CB_SETITEMDATA:
        return m_strings.SetData(index, lParam) ? TRUE : CB_ERR;
    default:
        handled = false;
        return 0;
    }
}

// The requests about the edit field and the drop-down list.
LRESULT ComboBoxMessages::OnFieldMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case CB_GETEDITSEL:
        return m_edit.Exists() ? m_edit.Forward(EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL: {
        if (!m_edit.Exists()) {
            return CB_ERR;
        }
        // Start and end are the low and high words read as signed 16-bit values, so 0xFFFF stands
        // for -1. For example, lParam 0xFFFF0000 gives start 0 and end -1, passed on as
        // EM_SETSEL's wParam and lParam.
        const auto start = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        const auto end = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
        m_edit.Forward(EM_SETSEL, static_cast<WPARAM>(static_cast<std::intptr_t>(start)), end);
        return TRUE;
    }
    case CB_LIMITTEXT:
        if (!m_edit.Exists()) {
            return CB_ERR;
        }
        m_edit.Forward(EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_SHOWDROPDOWN:
        // Any nonzero wParam opens the list; zero cancels it.
        if (wParam != 0) {
            m_dropDown.Open();
        } else {
            m_dropDown.Cancel();
        }
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropDown.IsOpen() ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam != 0) {
            RECT rect = m_dropDown.RectOnScreen();
            // The rectangle keeps the list's left, right and bottom, but its top is replaced by
            // the top of the combo box's client area. A null lParam still answers TRUE.
            rect.top = m_combo.ClientOriginOnScreen().y;
            *reinterpret_cast<RECT*>(lParam) = rect;
        }
        return TRUE;
    case CB_GETITEMHEIGHT:
        return m_combo.ItemHeight();
    default:
        handled = false;
        return 0;
    }
}

// The window's text is the field's: a drop-down list answers from its selection.
LRESULT ComboBoxMessages::OnTextMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    switch (message) {
    case WM_SETTEXT:
        return SetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        if (m_edit.Exists()) {
            return m_edit.Forward(message, wParam, lParam);
        }
        // Without an edit field the text is the selected string, which is empty when nothing is
        // selected because Text gives an empty view for kNone.
        return static_cast<LRESULT>(
            CopyTextToBuffer(m_strings.Text(m_strings.Selection()), reinterpret_cast<char*>(lParam), wParam));
    case WM_GETTEXTLENGTH:
        return m_edit.Exists() ? m_edit.Forward(message, wParam, lParam)
                               : static_cast<LRESULT>(m_strings.Text(m_strings.Selection()).size());
    case EM_GETSEL:
    case EM_SETSEL:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
        return m_edit.Forward(message, wParam, lParam);
    default:
        handled = false;
        return 0;
    }
}

LRESULT ComboBoxMessages::InsertString(long long index, const char* text)
{
    // A null text is rejected before Insert, which itself rejects an index past the end and
    // appends for a negative one.
    const int position = text != nullptr ? m_strings.Insert(index, text) : ComboBoxStrings::kNone;
    if (position == ComboBoxStrings::kNone) {
        return CB_ERR;
    }
    // The open list is repainted so that the new entry shows.
    if (m_dropDown.IsOpen()) {
        m_combo.GetDesktop().Painting().InvalidateRect(m_dropDown.ListHandle(), nullptr, false);
    }
    return position;
}

LRESULT ComboBoxMessages::DeleteString(long long index)
{
    // This is taken before Delete, which clears the selection when it removes the selected string;
    // the field is then repainted because its text changes.
    const bool wasSelected = index == m_strings.Selection();
    if (!m_strings.Delete(index)) {
        return CB_ERR;
    }
    if (wasSelected) {
        m_combo.GetDesktop().Painting().InvalidateRect(m_combo.Handle(), nullptr, false);
    }
    if (m_dropDown.IsOpen()) {
        // The list's highlight is clamped to the new last entry. Deleting the last of three while
        // it is highlighted moves the highlight from 2 to 1, and emptying the list gives -1.
        if (auto* list = dynamic_cast<ComboListBox*>(m_combo.GetDesktop().FromHandle(m_dropDown.ListHandle()))) {
            list->SetHighlight(std::min(list->Highlight(), m_strings.Count() - 1));
        }
    }
    // On success the answer is the number of strings left.
    return m_strings.Count();
}

void ComboBoxMessages::ResetContent()
{
    m_strings.Clear();
    // Clearing the strings empties their selection; the combo box's own selection is set to none
    // as well, and an open list loses its highlight.
    m_combo.SelectItem(-1);
    if (m_dropDown.IsOpen()) {
        m_dropDown.Highlight(-1);
    }
}

LRESULT ComboBoxMessages::SetText(const char* text)
{
    if (m_edit.Exists()) {
        return m_edit.SetText(text);
    }
    // A drop-down list shows only its entries: the text must name one of them.
    const LRESULT found = FindString(m_strings, -1, text != nullptr ? text : "", true);
    if (found == CB_ERR) {
        return CB_ERR;
    }
    // Only an exact, case-insensitive match is selected; otherwise the selection stays and CB_ERR
    // is returned.
    m_combo.SelectItem(static_cast<int>(found));
    return TRUE;
}

}  // namespace platform
