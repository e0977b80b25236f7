#include "platform/controls/combo_box.h"

#include "platform/controls/combo_box_edit.h"
#include "platform/controls/combo_box_list.h"
#include "platform/controls/control_messages.h"
#include "platform/controls/edit.h"
#include "platform/core/desktop.h"

#include <algorithm>
#include <memory>

namespace platform {
namespace {

// Restores a flag when the scope ends, however it ends.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_previous; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

// CB_FINDSTRING and CB_FINDSTRINGEXACT: the index found, or CB_ERR.
LRESULT FindString(const ComboBoxStrings& strings, long long startAfter, const char* text, bool exact)
{
    const int found = text != nullptr ? strings.Find(startAfter, text, exact) : ComboBoxStrings::kNone;
    return found == ComboBoxStrings::kNone ? CB_ERR : found;
}

// CB_GETLBTEXT: the caller sized the buffer with CB_GETLBTEXTLEN.
LRESULT CopyItemText(const ComboBoxStrings& strings, long long index, char* buffer)
{
    if (!strings.Contains(index)) {
        return CB_ERR;
    }
    const std::string_view text = strings.Text(static_cast<int>(index));
    if (buffer != nullptr) {
        std::copy(text.begin(), text.end(), buffer);
        buffer[text.size()] = '\0';
    }
    return static_cast<LRESULT>(text.size());
}

}  // namespace

bool ComboBoxControl::IsDropDownList() const { return (Style() & 0x3) == CBS_DROPDOWNLIST; }

void ComboBoxControl::Notify(UINT code) { NotifyParentCommand(*this, code); }

void ComboBoxControl::OnCreate()
{
    Desktop& desktop = GetDesktop();
    // The window's own text is shown by the field, never taken for an access key.
    const std::string initialText = Text();
    desktop.States().SetWindowText(Handle(), {});
    if (!IsDropDownList()) {
        CreateParams params;
        params.className = "Edit";
        params.text = initialText;
        params.style = WS_CHILD | WS_VISIBLE | ((Style() & CBS_AUTOHSCROLL) != 0 ? ES_AUTOHSCROLL : 0);
        params.parent = Handle();
        params.controlId = kEditId;
        params.font = Font();
        params.rect = EditRect();
        m_edit = desktop.CreateWindowObject(std::make_unique<ComboBoxEdit>(), params);
        if (!IsEnabled()) {
            desktop.States().EnableWindow(m_edit, false);
        }
    }
    KeepFieldHeight();
}

LRESULT ComboBoxControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    bool handled = true;
    const LRESULT result = OnStringMessage(message, wParam, lParam, handled);
    return handled ? result : OnWindowMessage(message, wParam, lParam);
}

LRESULT ComboBoxControl::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        OnCreate();
        return 0;
    case WM_DESTROY:
        if (m_dropped) {
            // No notifications while the box goes away.
            m_dropped = false;
            GetDesktop().DestroyWindow(m_list);
            m_list = nullptr;
        }
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        KeepFieldHeight();
        return 0;
    case WM_SETFONT: {
        const LRESULT result = Control::OnMessage(message, wParam, lParam);
        if (HasEdit()) {
            GetDesktop().SendMessage(m_edit, WM_SETFONT, wParam, lParam);
        }
        KeepFieldHeight();
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
        return result;
    }
    case WM_ENABLE:
        if (HasEdit()) {
            GetDesktop().States().EnableWindow(m_edit, wParam != 0);
        }
        if (wParam == 0) {
            CloseDropDown(false);
        }
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
        return 0;
    case WM_CANCELMODE:
        CloseDropDown(false);
        return 0;
    case WM_COMMAND:
        if (HasEdit() && reinterpret_cast<HWND>(lParam) == m_edit) {
            OnEditNotification(HIWORD(wParam));
        }
        return 0;
    case WM_GETDLGCODE:
        return DialogCode();
    case WM_SETTEXT:
        return OnSetText(reinterpret_cast<const char*>(lParam));
    case WM_GETTEXT:
        if (HasEdit()) {
            return ForwardToEdit(message, wParam, lParam);
        }
        return static_cast<LRESULT>(CopyTextToBuffer(m_strings.Text(m_strings.Selection()), reinterpret_cast<char*>(lParam), wParam));
    case WM_GETTEXTLENGTH:
        return HasEdit() ? ForwardToEdit(message, wParam, lParam) : static_cast<LRESULT>(m_strings.Text(m_strings.Selection()).size());
    case EM_GETSEL:
    case EM_SETSEL:
    case WM_CUT:
    case WM_COPY:
    case WM_PASTE:
    case WM_CLEAR:
        return ForwardToEdit(message, wParam, lParam);
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

LRESULT ComboBoxControl::OnStringMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled)
{
    const long long index = SignedParameter(wParam);
    switch (message) {
    case CB_GETEDITSEL:
        return HasEdit() ? ForwardToEdit(EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL: {
        if (!HasEdit()) {
            return CB_ERR;
        }
        const auto start = static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        const auto end = static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(lParam)));
        ForwardToEdit(EM_SETSEL, static_cast<WPARAM>(static_cast<std::intptr_t>(start)), end);
        return TRUE;
    }
    case CB_LIMITTEXT:
        if (!HasEdit()) {
            return CB_ERR;
        }
        ForwardToEdit(EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_ADDSTRING:
        if (const char* text = reinterpret_cast<const char*>(lParam)) {
            return InsertString((Style() & CBS_SORT) != 0 ? m_strings.SortedPosition(text) : m_strings.Count(), text);
        }
        return CB_ERR;
    case CB_INSERTSTRING:
        return InsertString(index, reinterpret_cast<const char*>(lParam));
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
        SelectItem(m_strings.Contains(index) ? static_cast<int>(index) : ComboBoxStrings::kNone);
        return m_strings.Contains(index) ? index : CB_ERR;
    case CB_GETLBTEXT:
        return CopyItemText(m_strings, index, reinterpret_cast<char*>(lParam));
    case CB_GETLBTEXTLEN:
        return m_strings.Contains(index) ? static_cast<LRESULT>(m_strings.Text(static_cast<int>(index)).size()) : CB_ERR;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
        return FindString(m_strings, index, reinterpret_cast<const char*>(lParam), message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
        const LRESULT found = FindString(m_strings, index, reinterpret_cast<const char*>(lParam), false);
        if (found != CB_ERR) {
            SelectItem(static_cast<int>(found));
        }
        return found;
    }
    case CB_GETITEMDATA:
        return m_strings.Contains(index) ? m_strings.Data(static_cast<int>(index)) : CB_ERR;
    case CB_SETITEMDATA:
        return m_strings.SetData(index, lParam) ? TRUE : CB_ERR;
    case CB_SHOWDROPDOWN:
        if (wParam != 0) {
            OpenDropDown();
        } else {
            CloseDropDown(false);
        }
        return TRUE;
    case CB_GETDROPPEDSTATE:
        return m_dropped ? TRUE : FALSE;
    case CB_GETDROPPEDCONTROLRECT:
        if (lParam != 0) {
            RECT rect = DropDownRectOnScreen();
            rect.top = ClientOriginOnScreen().y;
            *reinterpret_cast<RECT*>(lParam) = rect;
        }
        return TRUE;
    case CB_GETITEMHEIGHT:
        return ItemHeight();
    default:
        handled = false;
        return 0;
    }
}

// ---- The list of strings ----

LRESULT ComboBoxControl::InsertString(long long index, const char* text)
{
    const int position = text != nullptr ? m_strings.Insert(index, text) : ComboBoxStrings::kNone;
    if (position == ComboBoxStrings::kNone) {
        return CB_ERR;
    }
    if (m_dropped) {
        GetDesktop().Painting().InvalidateRect(m_list, nullptr, false);
    }
    return position;
}

LRESULT ComboBoxControl::DeleteString(long long index)
{
    const bool wasSelected = index == m_strings.Selection();
    if (!m_strings.Delete(index)) {
        return CB_ERR;
    }
    if (wasSelected) {
        GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
    }
    if (m_dropped) {
        if (auto* list = dynamic_cast<ComboListBox*>(GetDesktop().FromHandle(m_list))) {
            list->SetHighlight(std::min(list->Highlight(), m_strings.Count() - 1));
        }
    }
    return m_strings.Count();
}

void ComboBoxControl::ResetContent()
{
    m_strings.Clear();
    SelectItem(-1);
    if (m_dropped) {
        if (auto* list = dynamic_cast<ComboListBox*>(GetDesktop().FromHandle(m_list))) {
            list->SetHighlight(-1);
        }
    }
}

void ComboBoxControl::SelectItem(int index)
{
    m_strings.Select(index);
    if (HasEdit()) {
        const std::string text(m_strings.Text(m_strings.Selection()));
        FlagScope programmatic(m_settingEditText);
        Desktop& desktop = GetDesktop();
        desktop.SendMessage(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
        desktop.SendMessage(m_edit, EM_SETSEL, 0, -1);
    }
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
}

// ---- Text of the field ----

LRESULT ComboBoxControl::OnSetText(const char* text)
{
    if (HasEdit()) {
        FlagScope programmatic(m_settingEditText);
        return ForwardToEdit(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    }
    // A drop-down list shows only its entries: the text must name one of them.
    const LRESULT found = FindString(m_strings, -1, text != nullptr ? text : "", true);
    if (found == CB_ERR) {
        return CB_ERR;
    }
    SelectItem(static_cast<int>(found));
    return TRUE;
}

std::string ComboBoxControl::FieldText() const
{
    if (!HasEdit()) {
        return std::string(m_strings.Text(m_strings.Selection()));
    }
    const auto* edit = dynamic_cast<const EditControl*>(GetDesktop().FromHandle(m_edit));
    return edit != nullptr ? edit->Model().Text() : std::string();
}

LRESULT ComboBoxControl::ForwardToEdit(UINT message, WPARAM wParam, LPARAM lParam)
{
    return HasEdit() ? GetDesktop().SendMessage(m_edit, message, wParam, lParam) : 0;
}

void ComboBoxControl::OnEditNotification(UINT code)
{
    switch (code) {
    case EN_SETFOCUS:
        GotFocus();
        break;
    case EN_KILLFOCUS: {
        const HWND focus = GetDesktop().Focusing().Focus();
        if (focus != Handle() && focus != m_edit) {
            LostFocus();
        }
        break;
    }
    case EN_UPDATE:
        if (!m_settingEditText) {
            Notify(CBN_EDITUPDATE);
        }
        break;
    case EN_CHANGE:
        if (!m_settingEditText) {
            Notify(CBN_EDITCHANGE);
        }
        break;
    default:
        break;
    }
}

}  // namespace platform
