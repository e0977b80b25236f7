// The single-line edit box ("Edit"): a line of text with a caret and a selection that the
// user types into, moves through with the keyboard and the mouse, and cuts, copies and pastes
// through the host's clipboard. The line scrolls sideways to keep the caret in view.
//
// The text lives in an EditTextModel; this class turns messages into edits of that model,
// tells the parent what changed (EN_* through WM_COMMAND) and paints the result.
// ES_MULTILINE is accepted but the box stays a single line.
#pragma once

#include "platform/controls/control.h"
#include "platform/controls/edit_text_layout.h"
#include "platform/controls/edit_text_model.h"

#include <cstddef>
#include <string>
#include <string_view>

// Edit styles.
inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;

// Edit messages.
inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_GETRECT = 0x00B2;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_UNDO = 0x00C7;
inline constexpr UINT EM_EMPTYUNDOBUFFER = 0x00CD;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
inline constexpr UINT EM_POSFROMCHAR = 0x00D6;
inline constexpr UINT EM_CHARFROMPOS = 0x00D7;

// Edit notifications (the high word of WM_COMMAND's wParam).
inline constexpr UINT EN_SETFOCUS = 0x0100;
inline constexpr UINT EN_KILLFOCUS = 0x0200;
inline constexpr UINT EN_CHANGE = 0x0300;
inline constexpr UINT EN_UPDATE = 0x0400;
inline constexpr UINT EN_ERRSPACE = 0x0500;
inline constexpr UINT EN_MAXTEXT = 0x0501;
inline constexpr UINT EN_HSCROLL = 0x0601;

namespace platform {

class EditControl : public Control {
public:
    // How long the caret stays on and off while it blinks.
    static constexpr UINT kCaretBlinkMilliseconds = 530;

    [[nodiscard]] const char* ClassName() const override { return "Edit"; }

    // The text and selection as they stand, for the combo box that owns a field.
    [[nodiscard]] const EditTextModel& Model() const { return m_model; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCreated() override;

    // ---- Handlers (edit_input.cpp) ----
    void OnChar(char32_t character, KeyFlags flags) override;
    void OnKeyDown(UINT virtualKey, KeyFlags flags) override;
    void OnLeftButtonDown(POINT point, MouseKeys keys) override;
    void OnLeftButtonDoubleClick(POINT point, MouseKeys keys) override;
    void OnMouseMove(POINT point, MouseKeys keys) override;
    void OnLeftButtonUp(POINT point, MouseKeys keys) override;
    void OnCaptureLost() override { m_dragging = false; }
    void OnSetFocus(HWND previous) override;
    void OnKillFocus(HWND next) override;
    void OnPaint(HDC dc, const RECT& dirty) override;

private:
    // Replaces the selection and notifies as a user edit would (EN_UPDATE, EN_CHANGE,
    // EN_MAXTEXT with a beep when the limit or the box's width cut it).
    void InsertText(std::string_view text, bool typing);
    void Notify(UINT code);
    [[nodiscard]] bool IsReadOnly() const { return (Style() & ES_READONLY) != 0; }

    // Moves the caret or edits for a key; the default handling follows either way.
    void EditKey(UINT virtualKey);
    // Ctrl+A, C, V, X and Z.
    void OnShortcut(UINT letter);
    void OnTimer(std::uintptr_t id);
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    void UndoLastChange();

    // ---- Messages (edit.cpp) ----
    // The EM_ messages; false in `handled` for any other message.
    LRESULT OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnSetText(const char* text);
    LRESULT OnGetSelection(WPARAM startOut, LPARAM endOut) const;
    void OnSetSelection(long long start, long long end);
    void AfterUserChange(bool changed, bool truncated);

    // ---- Geometry and painting (edit_painting.cpp) ----
    void PaintText(HDC dc, const RECT& client);
    [[nodiscard]] EditTextLayout TextLayout() const;
    void ScrollToCaret();
    void ShowCaretNow();
    void InvalidateCaret();

    EditTextModel m_model;
    bool m_modified = false;
    int m_scrollOffset = 0;
    bool m_focused = false;
    bool m_caretShown = true;
    bool m_dragging = false;
};

}  // namespace platform
