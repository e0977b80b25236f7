// Painting an edit box: the background (grey when the box is disabled or read-only), the
// text scrolled sideways, the selection's highlight while it shows, and the inverted caret.
#pragma once

#include "platform/base/win_types.h"
#include "platform/controls/edit_text_layout.h"

#include <string>

namespace platform {

class EditCaret;
class EditControl;
class EditTextModel;

class EditPainter {
public:
    EditPainter(const EditControl& edit, const EditTextModel& model, const EditCaret& caret, HDC dc);

    void Paint();

private:
    void PaintSelection(const RECT& area, int left, int top, int lineHeight);
    void PaintCaret(const RECT& area, int left, int top, int lineHeight);

    const EditControl& m_edit;
    const EditTextModel& m_model;
    const EditCaret& m_caret;
    HDC m_dc;
    EditTextLayout m_layout;
    std::string m_shown;
};

}  // namespace platform
