// How each kind of button draws itself: a push button (raised, sunken while pushed, with the
// default frame), a check box or radio button with its label beside the box, a group box's
// etched frame and caption, or an owner-drawn button painted by its parent. A painter lives
// for one paint.
#pragma once

#include "platform/base/win_types.h"

namespace platform {

class ButtonControl;

class ButtonPainter {
public:
    // What the button shows besides its style and text.
    struct State {
        int check = 0;
        bool pushed = false;
        bool focused = false;
    };

    ButtonPainter(const ButtonControl& button, State state, HDC dc) : m_button(button), m_state(state), m_dc(dc) {}

    void Paint();

private:
    void PaintPushButton(const RECT& client);
    void PaintCheckOrRadio(const RECT& client);
    // The box or the round glyph at `boxLeft`.
    void PaintCheckGlyph(const RECT& client, int boxLeft);
    void PaintCheckFocus(const RECT& client, const RECT& textRect, UINT format);
    void PaintGroupBox(const RECT& client);
    void PaintOwnerDrawn(const RECT& client);
    void DrawLabel(RECT rect, UINT format);

    const ButtonControl& m_button;
    State m_state;
    HDC m_dc;
};

}  // namespace platform
