/*
 * Checks ButtonKind, which takes a style and answers what a button reports to the dialog manager,
 * what check state a BM_SETCHECK request leaves, and what a click does to that state. A second
 * test checks which style changes a kind accepts.
 */
#include "platform/controls/button_kind.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::ButtonKind;

// The value is negative so it cannot collide with any BST_ state.
constexpr int kNone = -1;  // no check state, or a click that leaves it alone

int OrNone(std::optional<int> value) { return value.value_or(kNone); }

TEST(ButtonKind, EachKindAnswersTheDialogManagerAndKeepsItsOwnCheckStates)
{
    struct Case {
        DWORD style;
        LRESULT dialogCode;        // when it does not look like the default button
        int checkForIndeterminate;  // what BM_SETCHECK BST_INDETERMINATE leaves
        int clickFromUnchecked;
        int clickFromIndeterminate;
    };
    // Only the automatic styles change state on a click. An auto check box goes from unchecked to
    // checked and from indeterminate to unchecked, and an auto radio button ends up checked either
    // way. Two-state kinds store an indeterminate request as checked, and push buttons, group
    // boxes and owner-drawn buttons keep no check state.
    const Case cases[] = {
        {BS_PUSHBUTTON | WS_TABSTOP, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, kNone, kNone, kNone},
        {BS_DEFPUSHBUTTON, DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, kNone, kNone, kNone},
        {BS_CHECKBOX, DLGC_BUTTON, BST_CHECKED, kNone, kNone},
        {BS_AUTOCHECKBOX | BS_LEFTTEXT, DLGC_BUTTON, BST_CHECKED, BST_CHECKED, BST_UNCHECKED},
        {BS_3STATE, DLGC_BUTTON, BST_INDETERMINATE, kNone, kNone},
        {BS_AUTO3STATE, DLGC_BUTTON, BST_INDETERMINATE, BST_CHECKED, BST_UNCHECKED},
        {BS_RADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, BST_CHECKED, kNone, kNone},
        {BS_AUTORADIOBUTTON, DLGC_BUTTON | DLGC_RADIOBUTTON, BST_CHECKED, BST_CHECKED, BST_CHECKED},
        {BS_GROUPBOX, DLGC_STATIC, kNone, kNone, kNone},
        {BS_OWNERDRAW, DLGC_BUTTON, kNone, kNone, kNone},
    };
    for (const Case& test : cases) {
        const ButtonKind kind(test.style);
        // Passing false asks for the code of a button not acting as the default, so both push
        // styles report DLGC_UNDEFPUSHBUTTON. The line after the loop checks that true gives
        // DLGC_DEFPUSHBUTTON.
        EXPECT_EQ(kind.DialogCode(false), test.dialogCode) << test.style;
        EXPECT_EQ(OrNone(kind.CheckFor(BST_INDETERMINATE)), test.checkForIndeterminate) << test.style;
        EXPECT_EQ(OrNone(kind.CheckAfterClick(BST_UNCHECKED)), test.clickFromUnchecked) << test.style;
        EXPECT_EQ(OrNone(kind.CheckAfterClick(BST_INDETERMINATE)), test.clickFromIndeterminate) << test.style;
    }
    EXPECT_EQ(ButtonKind(BS_PUSHBUTTON).DialogCode(true), DLGC_BUTTON | DLGC_DEFPUSHBUTTON);
}

// The two push styles accept each other, and a check box accepts another check-box style. A check
// box or radio button does not accept a push-button style.
TEST(ButtonKind, OnlyAPushButtonTakesThePushButtonKinds)
{
    EXPECT_TRUE(ButtonKind(BS_PUSHBUTTON).AcceptsKind(BS_DEFPUSHBUTTON));
    EXPECT_TRUE(ButtonKind(BS_DEFPUSHBUTTON).AcceptsKind(BS_PUSHBUTTON));
    EXPECT_FALSE(ButtonKind(BS_AUTOCHECKBOX).AcceptsKind(BS_DEFPUSHBUTTON));
    EXPECT_FALSE(ButtonKind(BS_AUTORADIOBUTTON).AcceptsKind(BS_PUSHBUTTON));
    EXPECT_TRUE(ButtonKind(BS_CHECKBOX).AcceptsKind(BS_AUTOCHECKBOX));
}

}  // namespace
