/*
 * Implements the control wrappers by sending each control's own messages to m_hWnd through
 * CWnd::SendMessage and casting arguments and replies between int and the message parameter types.
 * Only GetLBText, which asks for the length before the text, and the two-output GetHotKey, which
 * splits the packed value, do more than a single send.
 */
#include "framework/controls.h"

#include "platform/protocol/button_protocol.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/edit_protocol.h"
#include "platform/protocol/hotkey_control_protocol.h"

#include <vector>

int CButton::GetCheck() const { return static_cast<int>(SendMessage(BM_GETCHECK)); }

void CButton::SetCheck(int check) const { SendMessage(BM_SETCHECK, static_cast<WPARAM>(check)); }

void CEdit::LimitText(int limit) const { SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(limit)); }

void CEdit::SetSel(int start, int end) const
{
    SendMessage(EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

int CComboBox::AddString(const char* text) const
{
    return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CComboBox::GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }

int CComboBox::GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }

int CComboBox::SetCurSel(int index) const
{
    // Casting through std::intptr_t sign-extends the index, so a negative value such as -1 stays
    // negative at full WPARAM width instead of becoming a large zero-extended number.
    return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(static_cast<std::intptr_t>(index))));
}

int CComboBox::SelectString(int startAfter, const char* text) const
{
    // The same sign-preserving cast applies to startAfter; DDX_CBString passes -1 here to search
    // from the start of the list.
    return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(static_cast<std::intptr_t>(startAfter)),
                                        reinterpret_cast<LPARAM>(text)));
}

std::string CComboBox::GetLBText(int index) const
{
    const LRESULT length = SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index));
    // A negative length is an error reply, for example for an index outside the list, and yields
    // an empty string rather than a buffer.
    if (length < 0) {
        return {};
    }
    // One extra zeroed byte holds the terminator; the string is built up to the first null, so a
    // shorter reply than announced still gives correct text.
    std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
    SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer.data()));
    return std::string(buffer.data());
}

void CComboBox::ResetContent() const { SendMessage(CB_RESETCONTENT); }

void CHotKeyCtrl::SetHotKey(WORD virtualKey, WORD modifiers) const
{
    // The modifiers go into bits 8 to 15 and the key into bits 0 to 7; higher bits of each WORD
    // are dropped. Example: key 0x41 with modifiers 0x06 sends 0x0641.
    SendMessage(HKM_SETHOTKEY, static_cast<WPARAM>((modifiers & 0xFF) << 8 | (virtualKey & 0xFF)));
}

DWORD CHotKeyCtrl::GetHotKey() const { return static_cast<DWORD>(SendMessage(HKM_GETHOTKEY)); }

void CHotKeyCtrl::GetHotKey(WORD& virtualKey, WORD& modifiers) const
{
    const DWORD value = GetHotKey();
    // This is the inverse of SetHotKey's packing: 0x0641 gives key 0x41 and modifiers 0x06.
    virtualKey = LOBYTE(value);
    modifiers = HIBYTE(value);
}
