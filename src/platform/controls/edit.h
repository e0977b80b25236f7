// The single-line edit box ("Edit"): a line of text with a caret and a selection that the
// user types into, moves through with the keyboard and the mouse, and cuts, copies and pastes
// through the host's clipboard. The line scrolls sideways to keep the caret in view.
//
// The text lives in an EditTextModel; this class turns messages into edits of that model,
// tells the parent what changed (EN_* through WM_COMMAND) and paints the result.
// ES_MULTILINE is accepted but the box stays a single line.
#pragma once

#include "platform/controls/edit_text_model.h"
#include "platform/protocol/edit_protocol.h"
#include "platform/core/window.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class EditControl : public Window {
public:
    // How long the caret stays on and off while it blinks.
    static constexpr UINT kCaretBlinkMilliseconds = 530;

    [[nodiscard]] const char* ClassName() const override { return "Edit"; }

    // The text and selection as they stand, for the combo box that owns a field.
    [[nodiscard]] const EditTextModel& Model() const { return m_model; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCreated() override;

private:
    // Replaces the selection and notifies as a user edit would (EN_UPDATE, EN_CHANGE,
    // EN_MAXTEXT with a beep when the limit or the box's width cut it).
    void InsertText(std::string_view text, bool typing);
    void Notify(UINT code);
    [[nodiscard]] bool IsReadOnly() const { return (Style() & ES_READONLY) != 0; }

    // ---- Handlers (edit_input.cpp) ----
    void OnChar(char32_t character);
    void OnKeyDown(UINT virtualKey);
    void OnLeftButtonDown(POINT point, bool shift);
    void OnLeftButtonDoubleClick(POINT point);
    void OnMouseMove(POINT point);
    void OnLeftButtonUp();
    void OnSetFocus();
    void OnKillFocus();
    void OnTimer(std::uintptr_t id);
    void Cut();
    void Copy();
    void Paste();
    void Clear();
    void UndoLastChange();

    // ---- Messages (edit.cpp) ----
    LRESULT OnSetText(const char* text);
    LRESULT OnGetSelection(WPARAM startOut, LPARAM endOut) const;
    void OnSetSelection(long long start, long long end);
    void AfterUserChange(bool changed, bool truncated);

    // ---- Geometry and painting (edit_painting.cpp) ----
    void OnPaint();
    void PaintText(HDC dc, const RECT& client);
    [[nodiscard]] HFONT EffectiveFont() const;
    // The text as shown: itself, or one mask character per character for ES_PASSWORD.
    [[nodiscard]] std::string DisplayText() const;
    [[nodiscard]] std::size_t DisplayPosition(std::size_t position) const;
    // Pixel offset of a position from the start of the text.
    [[nodiscard]] int TextOffset(std::size_t position) const;
    [[nodiscard]] RECT TextArea() const;
    [[nodiscard]] int TextTop() const;
    // The position nearest a client x (between characters); with `under`, the start of the
    // character under x instead.
    [[nodiscard]] std::size_t PositionFromPoint(int x, bool under) const;
    [[nodiscard]] bool FitsWithoutScrolling(std::string_view text) const;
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
