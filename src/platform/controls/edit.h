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
#include "platform/protocol/edit_protocol.h"
#include "platform/core/window.h"

#include <cstddef>
#include <string>
#include <string_view>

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
