// What a button's kind (the BS_* type in its style) decides without any window: which family
// it belongs to, what the dialog manager hears from WM_GETDLGCODE, which check states it can
// show, and how a click changes an automatic check box or radio button.
#pragma once

#include "platform/core/messages.h"
#include "platform/protocol/button_protocol.h"

#include <optional>

namespace platform {

class ButtonKind {
public:
    explicit constexpr ButtonKind(DWORD style) : m_kind(style & BS_TYPEMASK) {}

    [[nodiscard]] constexpr DWORD Value() const { return m_kind; }
    [[nodiscard]] constexpr bool IsPushButton() const { return m_kind == BS_PUSHBUTTON || m_kind == BS_DEFPUSHBUTTON; }
    [[nodiscard]] constexpr bool IsCheckBox() const
    {
        return m_kind == BS_CHECKBOX || m_kind == BS_AUTOCHECKBOX || IsThreeState();
    }
    [[nodiscard]] constexpr bool IsThreeState() const { return m_kind == BS_3STATE || m_kind == BS_AUTO3STATE; }
    [[nodiscard]] constexpr bool IsRadioButton() const
    {
        return m_kind == BS_RADIOBUTTON || m_kind == BS_AUTORADIOBUTTON;
    }
    [[nodiscard]] constexpr bool IsGroupBox() const { return m_kind == BS_GROUPBOX; }
    // A click on an automatic radio button unchecks the others of its group.
    [[nodiscard]] constexpr bool UnchecksGroup() const { return m_kind == BS_AUTORADIOBUTTON; }

    [[nodiscard]] LRESULT DialogCode(bool looksDefault) const;
    // The state BM_SETCHECK leaves, cut to what the kind can show; none for a button
    // without a check state.
    [[nodiscard]] std::optional<int> CheckFor(WPARAM requested) const;
    // The state a click leaves an automatic button in; none for a button a click does not
    // change.
    [[nodiscard]] std::optional<int> CheckAfterClick(int current) const;
    // BM_SETSTYLE: the dialog manager moves the default look between push buttons only, so
    // a button of another kind never becomes a push button.
    [[nodiscard]] bool AcceptsKind(DWORD kind) const;

private:
    DWORD m_kind;
};

}  // namespace platform
