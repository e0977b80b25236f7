// An edit box's caret and its view of the line: the caret blinks while the box has the
// focus and stays steady while the user works, and the line scrolls sideways to keep the
// caret in view.
#pragma once

#include "platform/base/win_types.h"

#include <cstdint>

namespace platform {

class EditControl;
class EditTextModel;

class EditCaret {
public:
    // How long the caret stays on and off while it blinks.
    static constexpr UINT kBlinkMilliseconds = 530;

    EditCaret(EditControl& edit, const EditTextModel& model) : m_edit(edit), m_model(model) {}

    // How far the line is scrolled, in pixels.
    [[nodiscard]] int ScrollOffset() const { return m_scrollOffset; }
    [[nodiscard]] bool HasFocus() const { return m_focused; }
    [[nodiscard]] bool IsShown() const { return m_focused && m_shown; }

    void ResetScroll() { m_scrollOffset = 0; }
    void ScrollToCaret();
    // The caret shows at once and the blink starts again.
    void ShowNow();
    // After the caret or the selection moved: in view, steady, and painted again.
    void Follow();
    void OnFocusChange(bool gained);
    void OnTimer(std::uintptr_t id);

private:
    EditControl& m_edit;
    const EditTextModel& m_model;
    int m_scrollOffset = 0;
    bool m_focused = false;
    bool m_shown = true;
};

}  // namespace platform
