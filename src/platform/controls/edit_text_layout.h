// Where an edit box's text lies: the text as shown (one mask character per character in a
// password box), the pixel offset of each position, and the position nearest a point. It is
// made afresh from the box's text, font and client rectangle whenever it is needed and keeps
// no state of its own; the box keeps the sideways scroll offset.
#pragma once

#include "platform/base/win_types.h"
#include "platform/controls/edit_text_model.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class EditTextLayout {
public:
    // Text is drawn this far inside the client rectangle on either side.
    static constexpr int kMargin = 1;

    EditTextLayout(const EditTextModel& model, HFONT font, RECT client, bool password)
        : m_model(model), m_font(font), m_client(client), m_password(password)
    {
    }

    [[nodiscard]] HFONT Font() const { return m_font; }
    [[nodiscard]] std::string DisplayText() const;
    // Pixel offset of a position from the start of the text.
    [[nodiscard]] int TextOffset(std::size_t position) const;
    [[nodiscard]] RECT TextArea() const;
    [[nodiscard]] int TextTop() const;
    // Whether `text` would fit the box as shown, leaving a pixel for the caret.
    [[nodiscard]] bool Fits(std::string_view text) const;
    // The position nearest a client x (between characters); with `under`, the start of the
    // character under x instead.
    [[nodiscard]] std::size_t PositionFromPoint(int x, bool under, int scrollOffset) const;

private:
    [[nodiscard]] std::size_t DisplayPosition(std::size_t position) const;

    const EditTextModel& m_model;
    HFONT m_font;
    RECT m_client;
    bool m_password;
};

}  // namespace platform
