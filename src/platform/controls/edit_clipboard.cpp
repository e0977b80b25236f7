/*
 * Carries out an edit box's clipboard requests on the host clipboard. It reads the box's style for
 * the read-only and password rules and the model for the selection. Changes to the text go back
 * through EditControl, so the parent gets the same notifications as for typing.
 */
#include "platform/controls/edit_clipboard.h"

#include "platform/controls/edit.h"
#include "platform/core/desktop.h"

namespace platform {

std::string EditClipboard::SingleLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size());
    // For example, "a\r\nb\nc\0" becomes "a b c", and a lone CR also becomes one blank.
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char character = text[index];
        if (character == '\r') {
            line += ' ';
            if (index + 1 < text.size() && text[index + 1] == '\n') {
                ++index;
            }
        } else if (character == '\n') {
            line += ' ';
        } else if (character != '\0') {
            line += character;
        }
    }
    return line;
}

bool EditClipboard::IsPassword() const { return (m_edit.Style() & ES_PASSWORD) != 0; }

void EditClipboard::Copy()
{
    if (!m_model.HasSelection() || IsPassword()) {
        return;
    }
    m_edit.GetDesktop().GetHost().SetClipboardText(m_model.SelectedText());
}

void EditClipboard::Cut()
{
    if (m_edit.IsReadOnly() || IsPassword()) {
        return;
    }
    // Copy does nothing without a selection, and Clear then does nothing either.
    Copy();
    Clear();
}

void EditClipboard::Clear()
{
    // Without a selection nothing is deleted here, so DeleteBackward never acts on a bare caret
    // from this path.
    if (m_edit.IsReadOnly() || !m_model.HasSelection()) {
        return;
    }
    m_edit.AfterUserChange(m_model.DeleteBackward(), false);
}

void EditClipboard::Paste()
{
    if (m_edit.IsReadOnly()) {
        return;
    }
    const std::string text = SingleLine(m_edit.GetDesktop().GetHost().ClipboardText());
    // An empty or all-NUL clipboard leaves the box and its notifications untouched.
    if (text.empty()) {
        return;
    }
    m_edit.InsertText(text, false);
}

}  // namespace platform
