/*
 * Places a hotkey control in a dialog between a labelled name edit and a target edit, then presses
 * keys. It checks the HKM_GETHOTKEY value, the text the control shows, EN_CHANGE counts, which
 * keys pass on to the dialog, and how the control paints. The value packs the virtual key in its
 * low byte and HOTKEYF_ flags in its high byte. A last test checks HotkeyControlText, the naming
 * the control shows.
 */
#include "edit_family_fixture.h"

#include "platform/controls/edit.h"
#include "platform/controls/hotkey_control.h"
#include "platform/controls/hotkey_control_names.h"
#include "platform/protocol/button_protocol.h"
#include "platform/gdi/system_colors.h"

namespace edit_tests {
namespace {

constexpr int kName = 100;
constexpr int kHotkey = 101;
constexpr int kTarget = 102;

class HotkeyControlTest : public EditFamilyTest {
protected:
    void SetUp() override
    {
        // The label's access key N leads to the name edit. The tab order runs name, hotkey,
        // target, OK, Cancel.
        CreateDialog({
            Control("Static", "&Name:", 200, 4, 6, 40, 8, 0),
            EditItem(kName, 50, 4, 100),
            Control("msctls_hotkey32", "", kHotkey, 50, 21, 100, 13, WS_TABSTOP | WS_BORDER),
            EditItem(kTarget, 50, 38, 100),
            Control("Button", "OK", IDOK, 50, 60, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
            Control("Button", "Cancel", IDCANCEL, 110, 60, 50, 14, WS_TABSTOP),
        });
        // Every test starts with the focus in the hotkey control.
        Focus(kHotkey);
    }

    [[nodiscard]] WORD Value() { return static_cast<WORD>(Send(kHotkey, HKM_GETHOTKEY)); }
    [[nodiscard]] std::string Shown() const
    {
        // dynamic_cast reaches the HotkeyControl behind the handle to read the text it shows.
        return dynamic_cast<platform::HotkeyControl*>(headless.desktop.FromHandle(Item(kHotkey)))->ShownText();
    }
};

TEST_F(HotkeyControlTest, CapturesTheCombinationPressed)
{
    struct Case {
        UINT key;
        std::vector<UINT> modifiers;
        WORD value;
        const char* text;
    };
    // High-byte flags are shift 0x01, control 0x02, alt 0x04 and extended 0x08. So 0x0371 is
    // Ctrl+Shift with 0x71 (F2), and 0x0824 is Home (0x24) marked extended. The shown text lists
    // Ctrl, Shift, Alt in that order.
    const Case cases[] = {
        {VK_F2, {VK_CONTROL, VK_SHIFT}, 0x0371, "Ctrl + Shift + F2"},
        {VK_F2, {VK_MENU}, 0x0471, "Alt + F2"},
        {VK_F7, {}, 0x0076, "F7"},
        {VK_HOME, {}, 0x0824, "Home"},  // the extended block's Home
        {VK_HOME, {VK_CONTROL, VK_SHIFT}, 0x0B24, "Ctrl + Shift + Home"},
        {'A', {VK_CONTROL, VK_MENU}, 0x0641, "Ctrl + Alt + A"},
        {VK_F4, {VK_MENU}, 0x0473, "Alt + F4"},  // captured, not closing the dialog
        {VK_SPACE, {VK_CONTROL}, 0x0220, "Ctrl + Space"},
    };
    for (const Case& test : cases) {
        Press(test.key, test.modifiers);
        EXPECT_EQ(Value(), test.value) << test.text;
        EXPECT_EQ(Shown(), test.text);
    }
    // The dialog survives Alt+F4, and the focus never left the control.
    EXPECT_NE(headless.desktop.FromHandle(dialog), nullptr);
    EXPECT_EQ(GetFocus(), Item(kHotkey));
}

TEST_F(HotkeyControlTest, TellsANumericKeypadKeyFromTheExtendedBlock)
{
    // The false argument sends Home without the extended flag, as the keypad's 7 key does. The
    // value then lacks HOTKEYF_EXT and the key is named Num 7.
    headless.host.KeyDown(VK_HOME, {}, false);
    headless.host.KeyUp(VK_HOME, false);
    headless.desktop.PumpAll();
    EXPECT_EQ(Value(), 0x0024);
    EXPECT_EQ(Shown(), "Num 7");
}

TEST_F(HotkeyControlTest, ShowsHeldModifiersUntilAKeyCompletesThem)
{
    // Held modifiers show with a trailing separator but never set the value. Once all are
    // released, the control shows None and holds 0.
    headless.host.KeyDown(VK_CONTROL);
    headless.host.KeyDown(VK_SHIFT);
    headless.desktop.PumpAll();
    EXPECT_EQ(Shown(), "Ctrl + Shift + ");
    headless.host.KeyUp(VK_SHIFT);
    headless.desktop.PumpAll();
    EXPECT_EQ(Shown(), "Ctrl + ");
    headless.host.KeyUp(VK_CONTROL);
    headless.desktop.PumpAll();
    EXPECT_EQ(Shown(), "None");
    EXPECT_EQ(Value(), 0);
}

TEST_F(HotkeyControlTest, BackspaceDeleteOrSpaceAloneClearTheValue)
{
    // Each key is pressed alone after setting Ctrl+Shift+F2. Ctrl+Space is captured elsewhere, so
    // only bare Space clears.
    for (const UINT key : {VK_BACK, VK_DELETE, VK_SPACE}) {
        Send(kHotkey, HKM_SETHOTKEY, 0x0371);
        Press(key);
        EXPECT_EQ(Value(), 0) << key;
        EXPECT_EQ(Shown(), "None");
    }
}

TEST_F(HotkeyControlTest, SetAndGetRoundTripTheSixteenBitValue)
{
    // 0x0241 is Ctrl with A. 0x0771 sets all three modifier bits and is named Ctrl, Shift, Alt
    // whatever the bit order.
    for (const WORD value : {WORD{0}, WORD{0x0071}, WORD{0x0171}, WORD{0x0771}, WORD{0x0B24}, WORD{0x0241}}) {
        Send(kHotkey, HKM_SETHOTKEY, value);
        EXPECT_EQ(Value(), value);
    }
    Send(kHotkey, HKM_SETHOTKEY, 0x0771);
    EXPECT_EQ(Shown(), "Ctrl + Shift + Alt + F2");
    EXPECT_EQ(CountOf(kHotkey, EN_CHANGE), 0) << "setting the value is no change by the user";
}

TEST_F(HotkeyControlTest, SendsEnChangeOnlyWhenThePressChangesTheValue)
{
    // F7 changes the value, F7 again does not, and F8 changes it. The first Backspace clears it,
    // and the second finds it already 0. That makes three changes.
    Press(VK_F7);
    Press(VK_F7);
    Press(VK_F7 + 1);
    Press(VK_BACK);
    Press(VK_BACK);
    EXPECT_EQ(CountOf(kHotkey, EN_CHANGE), 3);
}

TEST_F(HotkeyControlTest, LeavesTabEnterAndEscapeToTheDialog)
{
    // Tab and Shift+Tab move to the next and previous tab stops, and Enter and Escape reach OK and
    // Cancel once each. None of them is captured, so the value stays 0.
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), Item(kTarget));
    Focus(kHotkey);
    Press(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(GetFocus(), Item(kName));
    Focus(kHotkey);
    Press(VK_RETURN);
    Press(VK_ESCAPE);
    EXPECT_EQ(CountOf(IDOK, 0), 1);
    EXPECT_EQ(CountOf(IDCANCEL, 0), 1);
    EXPECT_EQ(Value(), 0);
}

TEST_F(HotkeyControlTest, CapturesAltWithALetterInsteadOfTheLabelsAccessKey)
{
    // Alt+N would otherwise follow the label's access key to the name edit. Here the focus stays,
    // and Alt+N becomes the value 0x044E.
    Press('N', {VK_MENU});
    EXPECT_EQ(GetFocus(), Item(kHotkey));
    EXPECT_EQ(Value(), 0x044E);
    EXPECT_EQ(Shown(), "Alt + N");
}

TEST_F(HotkeyControlTest, ClickingTheControlFocusesIt)
{
    Focus(kName);
    const HWND hotkey = Item(kHotkey);
    ClickAt(hotkey, {5, 5});
    EXPECT_EQ(GetFocus(), hotkey);
}

TEST_F(HotkeyControlTest, ShowsItsTextInAWhiteFieldWithACaretWhenFocused)
{
    const HWND hotkey = Item(kHotkey);
    RECT client;
    GetClientRect(hotkey, &client);
    Press(VK_F7);
    headless.desktop.Painting().PaintPending();
    // Text and caret are the only dark pixels on white.
    int darkColumns = 0;
    int lastDark = -1;
    // A column counts as dark when any of its pixels has red and green below 128. Text and caret
    // are the only such pixels, so the count and the last dark x show how much was drawn.
    for (int x = 0; x < client.right; ++x) {
        bool dark = false;
        for (int y = 0; y < client.bottom; ++y) {
            const COLORREF pixel = PixelIn(hotkey, {x, y});
            dark = dark || (GetRValue(pixel) < 128 && GetGValue(pixel) < 128);
        }
        if (dark) {
            ++darkColumns;
            lastDark = x;
        }
    }
    // Two pixels in from the right edge, the field shows the window colour.
    EXPECT_EQ(PixelIn(hotkey, {client.right - 2, 1}), GetSysColor(COLOR_WINDOW));
    EXPECT_GT(darkColumns, 3);
    EXPECT_LT(lastDark, 30) << "only \"F7\" and the caret after it";
}

TEST(HotkeyControlNames, NameKeysAsTheControlShowsThem)
{
    struct Case {
        BYTE key;
        BYTE modifiers;
        const char* text;
    };
    // Key 0 with modifiers names only the modifiers, with a trailing separator. With HOTKEYF_EXT,
    // VK_RETURN and VK_DIVIDE are the keypad's Enter and /, while VK_PRIOR and VK_NEXT are Page Up
    // and Page Down. A key with no name shows its hex code.
    const Case cases[] = {
        {0, 0, "None"},
        {0, HOTKEYF_CONTROL | HOTKEYF_ALT, "Ctrl + Alt + "},
        {'7', HOTKEYF_SHIFT, "Shift + 7"},
        {VK_F24, 0, "F24"},
        {VK_NUMPAD0, 0, "Num 0"},
        {VK_PRIOR, HOTKEYF_EXT, "Page Up"},
        {VK_NEXT, HOTKEYF_EXT, "Page Down"},
        {VK_RETURN, HOTKEYF_EXT, "Num Enter"},
        {VK_DIVIDE, HOTKEYF_EXT, "Num /"},
        {VK_OEM_2, 0, "/"},
        {0xFF, 0, "Key 0xFF"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(platform::HotkeyControlText(test.key, test.modifiers), test.text);
    }
}

}  // namespace
}  // namespace edit_tests
