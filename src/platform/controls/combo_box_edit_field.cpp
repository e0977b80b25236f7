/*
 * Creates the "Edit" child of a CBS_DROPDOWN box with the id kEditId and keeps its handle. Every
 * change the box makes to the text (SetText, ShowEntry) runs inside a FlagScope on m_settingText,
 * so IsSettingText tells the box's edit-notification handling that the change is not the user's.
 */
#include "platform/controls/combo_box_edit_field.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/combo_box_edit.h"
#include "platform/core/desktop.h"

#include <memory>

namespace platform {
namespace {

// Restores a flag when the scope ends, however it ends.
class FlagScope {
public:
    // The earlier value is kept, so a nested scope leaves the flag still set when it ends instead
    // of clearing it under the outer one.
    explicit FlagScope(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
    ~FlagScope() { m_flag = m_previous; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_previous;
};

}  // namespace

void ComboBoxEditField::Create(const std::string& text, const RECT& rect)
{
    Desktop& desktop = m_combo.GetDesktop();
    CreateParams params;
    params.className = "Edit";
    params.text = text;
    // CBS_AUTOHSCROLL on the box becomes ES_AUTOHSCROLL on the field.
    params.style = WS_CHILD | WS_VISIBLE | ((m_combo.Style() & CBS_AUTOHSCROLL) != 0 ? ES_AUTOHSCROLL : 0);
    params.parent = m_combo.Handle();
    params.controlId = ComboBoxControl::kEditId;
    params.font = m_combo.Font();
    params.rect = rect;
    m_edit = desktop.CreateWindowObject(std::make_unique<ComboBoxEdit>(), params);
    // A field created in a disabled box starts disabled too.
    if (!m_combo.IsEnabled()) {
        desktop.States().EnableWindow(m_edit, false);
    }
}

std::string ComboBoxEditField::Text() const
{
    // Empty when the handle no longer names an EditControl.
    const auto* edit = dynamic_cast<const EditControl*>(m_combo.GetDesktop().FromHandle(m_edit));
    return edit != nullptr ? edit->Model().Text() : std::string();
}

LRESULT ComboBoxEditField::Forward(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Exists() ? m_combo.GetDesktop().SendMessage(m_edit, message, wParam, lParam) : 0;
}

LRESULT ComboBoxEditField::SetText(const char* text)
{
    FlagScope programmatic(m_settingText);
    return Forward(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void ComboBoxEditField::ShowEntry(std::string_view text)
{
    // WM_SETTEXT takes a null-terminated string, which a string_view need not be, so the text is
    // copied first.
    const std::string copy(text);
    FlagScope programmatic(m_settingText);
    Desktop& desktop = m_combo.GetDesktop();
    desktop.SendMessage(m_edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str()));
    // EM_SETSEL from 0 to -1 selects the whole text.
    desktop.SendMessage(m_edit, EM_SETSEL, 0, -1);
}

}  // namespace platform
