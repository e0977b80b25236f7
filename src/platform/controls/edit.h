// The single-line edit box ("Edit"): a line of text with a caret and a selection that the
// user types into, moves through with the keyboard and the mouse, and cuts, copies and pastes
// through the host's clipboard. The line scrolls sideways to keep the caret in view.
//
// The text lives in an EditTextModel; this class turns messages into edits of that model and
// tells the parent what changed (EN_* through WM_COMMAND). Its helpers keep the caret and the
// sideways scroll (EditCaret), talk to the clipboard (EditClipboard) and paint (EditPainter).
// ES_MULTILINE is accepted but the box stays a single line.
#pragma once

#include "platform/controls/control.h"
#include "platform/controls/edit_caret.h"
#include "platform/controls/edit_clipboard.h"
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
    static constexpr UINT kCaretBlinkMilliseconds = EditCaret::kBlinkMilliseconds;

    [[nodiscard]] const char* ClassName() const override { return "Edit"; }

    // The text and selection as they stand, for the combo box that owns a field.
    [[nodiscard]] const EditTextModel& Model() const { return m_model; }

    // ---- For the box's helpers ----
    [[nodiscard]] bool IsReadOnly() const { return (Style() & ES_READONLY) != 0; }
    [[nodiscard]] EditTextLayout TextLayout() const;
    // Replaces the selection and notifies as a user edit would (EN_UPDATE, EN_CHANGE,
    // EN_MAXTEXT with a beep when the limit or the box's width cut it).
    void InsertText(std::string_view text, bool typing);
    void AfterUserChange(bool changed, bool truncated);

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
    void Notify(UINT code);
    // Moves the caret or edits for a key; the default handling follows either way.
    void EditKey(UINT virtualKey);
    // Ctrl+A, C, V, X and Z.
    void OnShortcut(UINT letter);
    void UndoLastChange();

    // ---- Messages (edit.cpp) ----
    // The EM_ messages about the text, then those about positions; false in `handled` for
    // any other message.
    LRESULT OnEditMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnPositionMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
    LRESULT OnSetText(const char* text);
    LRESULT OnGetSelection(WPARAM startOut, LPARAM endOut) const;
    void OnSetSelection(long long start, long long end);
    // How much of `text` fits the box after the text around the selection.
    [[nodiscard]] std::size_t FittingLength(std::string_view text) const;

    EditTextModel m_model;
    EditCaret m_caret{*this, m_model};
    EditClipboard m_clipboard{*this, m_model};
    bool m_modified = false;
    bool m_dragging = false;
};

}  // namespace platform
