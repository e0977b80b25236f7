/*
 * Tests the single-line edit control in a dialog of four boxes: two auto-scrolling ones, a narrow
 * one without auto-scroll, and a password box. SetUp focuses kEdit, so typed and pressed keys go
 * there unless a test moves the focus. Positions are byte offsets into the UTF-8 text, read
 * through EM_GETSEL's pointer form; PointOf maps a position to a client point through
 * EM_POSFROMCHAR, for mouse clicks and pixel checks. The tests cover typing, caret and selection
 * keys across multi-byte characters, the text limit, the clipboard and undo, read-only and
 * password boxes, focus and tabbing, the mouse, scrolling and painting.
 */
#include "edit_family_fixture.h"

#include "platform/controls/edit.h"
#include "platform/gdi/system_colors.h"

#include <cstdint>

namespace edit_tests {
namespace {

constexpr int kEdit = 100;
constexpr int kNext = 101;
constexpr int kFixedWidth = 102;
constexpr int kPassword = 103;

// A key to press while the listed modifiers are held.
struct Key {
    UINT key;
    std::vector<UINT> modifiers;
};

class EditTest : public EditFamilyTest {
protected:
    void SetUp() override
    {
        CreateDialog({
            EditItem(kEdit, 10, 10, 100),
            EditItem(kNext, 10, 30, 100),
            Control("Edit", "", kFixedWidth, 10, 50, 30, 13, WS_TABSTOP | WS_BORDER),
            EditItem(kPassword, 10, 70, 100, ES_PASSWORD),
        });
        Focus(kEdit);
    }

    // (start, end) of the selection, from EM_GETSEL's pointers.
    [[nodiscard]] std::pair<DWORD, DWORD> Selection(int id = kEdit)
    {
        DWORD start = 0;
        DWORD end = 0;
        // In the pointer form EM_GETSEL writes both ends; its return value is not used here.
        Send(id, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {start, end};
    }
    // Where a position lies in the edit box's client area (its x; y in the middle of the line).
    [[nodiscard]] POINT PointOf(std::size_t position, int id = kEdit)
    {
        const LRESULT packed = Send(id, EM_POSFROMCHAR, position);
        // GET_X_LPARAM sign-extends, so a position scrolled out on the left gives a negative x.
        // The y is moved down 6 pixels into the line.
        return {GET_X_LPARAM(packed), GET_Y_LPARAM(packed) + 6};
    }
    void PressAll(const std::vector<Key>& keys)
    {
        for (const Key& key : keys) {
            Press(key.key, key.modifiers);
        }
    }
    void SetClipboard(const std::string& text) { headless.host.SetClipboardText(text); }
    [[nodiscard]] std::string Clipboard() { return headless.host.ClipboardText(); }
};

TEST_F(EditTest, TypingInsertsAtTheCaretAndReportsEachChange)
{
    Type("h\xC3\xA9llo");
    EXPECT_EQ(TextOf(kEdit), "h\xC3\xA9llo");
    EXPECT_EQ(Send(kEdit, WM_GETTEXTLENGTH), 6);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{6, 6}));
    // The escaped pair counts as one typed character: five characters give five updates and
    // changes, while the length and the caret count six bytes.
    EXPECT_EQ(CountOf(kEdit, EN_UPDATE), 5);
    EXPECT_EQ(CountOf(kEdit, EN_CHANGE), 5);
    EXPECT_EQ(Send(kEdit, EM_GETMODIFY), TRUE);
    Press(VK_HOME);
    Type("X");
    EXPECT_EQ(TextOf(kEdit), "Xh\xC3\xA9llo");
}

TEST_F(EditTest, KeysMoveAndSelectByCharacterAndByWord)
{
    // "one two três": ê is two bytes, the text thirteen.
    struct Case {
        std::vector<Key> keys;
        std::pair<DWORD, DWORD> selection;
    };
    // Traces on the 13-byte text: End, Left gives 12, and Shift+Left crosses the two-byte
    // character, giving {10, 12}. Ctrl+Right stops at word starts 4 and then 8. Home, Right,
    // Shift+Right twice and Left collapse to the selection's start, 1. End, Up moves back to 12,
    // and Shift+Down extends to 13.
    const Case cases[] = {
        {{{VK_HOME, {}}, {VK_END, {VK_SHIFT}}}, {0, 13}},
        {{{VK_END, {}}, {VK_LEFT, {}}, {VK_LEFT, {VK_SHIFT}}}, {10, 12}},
        {{{VK_HOME, {}}, {VK_RIGHT, {VK_CONTROL}}, {VK_RIGHT, {VK_CONTROL}}}, {8, 8}},
        {{{VK_END, {}}, {VK_LEFT, {VK_CONTROL}}}, {8, 8}},
        {{{VK_HOME, {}}, {VK_RIGHT, {VK_CONTROL, VK_SHIFT}}}, {0, 4}},
        {{{VK_HOME, {}}, {VK_RIGHT, {}}, {VK_RIGHT, {VK_SHIFT}}, {VK_RIGHT, {VK_SHIFT}}, {VK_LEFT, {}}}, {1, 1}},
        {{{VK_END, {}}, {VK_UP, {}}, {VK_DOWN, {VK_SHIFT}}}, {12, 13}},
        {{{VK_HOME, {}}, {'A', {VK_CONTROL}}}, {0, 13}},
    };
    for (const Case& test : cases) {
        // Setting the text again resets the caret to 0 (as the modified-flag test shows), so no
        // case depends on an earlier one.
        SetText(kEdit, "one two tr\xC3\xAAs");
        PressAll(test.keys);
        EXPECT_EQ(Selection(), test.selection) << test.keys.size() << " keys, first " << test.keys[0].key;
    }
}

TEST_F(EditTest, BackspaceAndDeleteRemoveWholeCharacters)
{
    Type("a\xE2\x82\xAC\xC3\xA9");
    // Backspace removes the last character's bytes all at once.
    Press(VK_BACK);
    EXPECT_EQ(TextOf(kEdit), "a\xE2\x82\xAC");
    Press(VK_HOME);
    Press(VK_DELETE);
    EXPECT_EQ(TextOf(kEdit), "\xE2\x82\xAC");
    SetText(kEdit, "copy this");
    Press(VK_END);
    // Ctrl+Backspace removes the word before the caret, "this", and keeps the blank.
    Press(VK_BACK, {VK_CONTROL});
    EXPECT_EQ(TextOf(kEdit), "copy ");
}

TEST_F(EditTest, TheLimitCutsTypedAndPastedTextWithABeepAndEnMaxtext)
{
    EXPECT_EQ(Send(kEdit, EM_GETLIMITTEXT), 32767);
    Send(kEdit, EM_LIMITTEXT, 5);
    Type("abcdefg");
    EXPECT_EQ(TextOf(kEdit), "abcde");
    // With a limit of 5, the last two typed characters are refused, each with one EN_MAXTEXT and
    // one beep.
    EXPECT_EQ(CountOf(kEdit, EN_MAXTEXT), 2);
    EXPECT_EQ(headless.host.BeepCount(), 2);

    Send(kEdit, EM_SETSEL, 1, 3);
    SetClipboard("\xC3\xA9\xC3\xA9\xC3\xA9");
    Press('V', {VK_CONTROL});
    // The result holds five characters in seven bytes, so the limit counts characters. The
    // cut-down paste reports one more EN_MAXTEXT.
    EXPECT_EQ(TextOf(kEdit), "a\xC3\xA9\xC3\xA9" "de") << "two characters fit where two were selected";
    EXPECT_EQ(CountOf(kEdit, EN_MAXTEXT), 3);

    SetText(kEdit, "longer than five");
    EXPECT_EQ(TextOf(kEdit), "longer than five") << "the program's own text is not limited";
    Send(kEdit, EM_LIMITTEXT, 0);
    // A limit of 0 gives the largest limit, 0x7FFFFFFE.
    EXPECT_EQ(Send(kEdit, EM_GETLIMITTEXT), 0x7FFFFFFE);
}

TEST_F(EditTest, PastedLineBreaksBecomeBlanks)
{
    // Each break, whether CR LF, LF or CR, becomes a single blank.
    SetClipboard("one\r\ntwo\nthree\rfour");
    Press('V', {VK_CONTROL});
    EXPECT_EQ(TextOf(kEdit), "one two three four");
    SetText(kEdit, "");
    Send(kEdit, WM_PASTE);
    EXPECT_EQ(TextOf(kEdit), "one two three four");
}

TEST_F(EditTest, CutCopyPasteAndUndoGoThroughTheClipboard)
{
    SetText(kEdit, "hello world");
    Send(kEdit, EM_SETSEL, 6, 11);
    Press('C', {VK_CONTROL});
    EXPECT_EQ(Clipboard(), "world");
    // The cut takes "world", which is still selected after the copy.
    Press('X', {VK_CONTROL});
    EXPECT_EQ(TextOf(kEdit), "hello ");
    Press(VK_HOME);
    Press('V', {VK_CONTROL});
    EXPECT_EQ(TextOf(kEdit), "worldhello ");
    // Undo reverts the paste, and a second undo brings the paste back again, so the two toggle.
    Press('Z', {VK_CONTROL});
    EXPECT_EQ(TextOf(kEdit), "hello ");
    Press('Z', {VK_CONTROL});
    EXPECT_EQ(TextOf(kEdit), "worldhello ");
}

TEST_F(EditTest, AReadOnlyBoxRefusesChangesButCopiesAndLooksGrey)
{
    SetText(kEdit, "fixed");
    EXPECT_EQ(PixelIn(Item(kEdit), {1, 1}), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(Send(kEdit, EM_SETREADONLY, TRUE), TRUE);
    SetClipboard("pasted");
    Type("x");
    Press(VK_BACK);
    Press(VK_DELETE);
    Press('V', {VK_CONTROL});
    // Ctrl+A still selects in a read-only box, which lets the later Ctrl+C copy all of "fixed".
    Press('A', {VK_CONTROL});
    Press('X', {VK_CONTROL});
    EXPECT_EQ(TextOf(kEdit), "fixed");
    EXPECT_EQ(Clipboard(), "pasted") << "nothing is cut";
    Press('C', {VK_CONTROL});
    EXPECT_EQ(Clipboard(), "fixed");
    // Pixel (1, 1) changes from the window colour to the button-face colour once the box is
    // read-only.
    EXPECT_EQ(PixelIn(Item(kEdit), {1, 1}), GetSysColor(COLOR_BTNFACE));
}

TEST_F(EditTest, SetSelectionClampsAndKeepsToCharacterBoundaries)
{
    struct Case {
        LPARAM start;
        LPARAM end;
        std::pair<DWORD, DWORD> selection;
    };
    // "aébc": é is bytes 1 and 2.
    const Case cases[] = {
        {0, -1, {0, 5}}, {2, 100, {1, 5}}, {4, 1, {1, 4}}, {2, 2, {1, 1}}, {-1, 0, {1, 1}},
    };
    SetText(kEdit, "a\xC3\xA9" "bc");
    for (const Case& test : cases) {
        Send(kEdit, EM_SETSEL, static_cast<WPARAM>(test.start), test.end);
        EXPECT_EQ(Selection(), test.selection) << test.start << ", " << test.end;
    }
    Send(kEdit, EM_SETSEL, 1, 4);
    // Without pointers, EM_GETSEL packs the start into the low word and the end into the high
    // word.
    EXPECT_EQ(Send(kEdit, EM_GETSEL), MAKELPARAM(1, 4));
    // Replaces é and "b", bytes 1..4, with "Z".
    Send(kEdit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>("Z"));
    EXPECT_EQ(TextOf(kEdit), "aZc");
}

TEST_F(EditTest, TabSelectsTheWholeTextOfTheNextBox)
{
    SetText(kNext, "selected");
    recorder.log.Clear();
    Press(VK_TAB);
    EXPECT_EQ(GetFocus(), Item(kNext));
    // Tabbing into a box selects its whole text, 8 bytes here.
    EXPECT_EQ(Selection(kNext), (std::pair<DWORD, DWORD>{0, 8}));
    EXPECT_EQ(CountOf(kEdit, EN_KILLFOCUS), 1);
    EXPECT_EQ(CountOf(kNext, EN_SETFOCUS), 1);
}

TEST_F(EditTest, SettingTheTextReportsAChangeAndClearsTheModifiedFlag)
{
    Type("typed");
    recorder.log.Clear();
    SetText(kEdit, "set");
    // Setting the text reports EN_UPDATE and then EN_CHANGE, and nothing else.
    EXPECT_EQ(NotificationsFrom(kEdit), (std::vector<Notification>{{kEdit, EN_UPDATE}, {kEdit, EN_CHANGE}}));
    EXPECT_EQ(Send(kEdit, EM_GETMODIFY), FALSE);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 0}));
}

TEST_F(EditTest, TheMousePlacesTheCaretDragsASelectionAndDoubleClickSelectsAWord)
{
    SetText(kEdit, "alpha beta gamma");
    const HWND edit = Item(kEdit);
    Focus(kNext);
    ClickAt(edit, PointOf(6));
    EXPECT_EQ(GetFocus(), edit);
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{6, 6}));

    const platform::SurfaceId surface = headless.SurfaceOf(edit);
    headless.host.MouseDown(surface, headless.PointIn(edit, PointOf(0)));
    headless.host.MouseMove(surface, headless.PointIn(edit, PointOf(5)));
    headless.host.MouseUp(surface, headless.PointIn(edit, PointOf(5)));
    headless.desktop.PumpAll();
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{0, 5}));

    const POINT insideBeta = PointOf(7);
    headless.host.DoubleClick(surface, headless.PointIn(edit, {insideBeta.x + 2, insideBeta.y}));
    headless.desktop.PumpAll();
    // The double click lands 2 pixels past position 7, inside "beta" (6 to 9). The word selection
    // 6..11 includes the following blank.
    EXPECT_EQ(Selection(), (std::pair<DWORD, DWORD>{6, 11}));
}

TEST_F(EditTest, ALongLineScrollsToKeepTheCaretInView)
{
    RECT client;
    GetClientRect(Item(kEdit), &client);
    const std::string line(80, 'm');
    Type(line);
    const POINT caret = PointOf(line.size());
    EXPECT_GT(caret.x, 0);
    EXPECT_LT(caret.x, client.right);
    // 80 'm' are wider than the box, so the start has scrolled to a negative x while the caret
    // stays inside the client area.
    EXPECT_LT(PointOf(0).x, 0) << "the start has scrolled out on the left";
    Press(VK_HOME);
    // Home scrolls back so position 0 sits at x 1.
    EXPECT_EQ(PointOf(0).x, 1);
}

TEST_F(EditTest, WithoutAutoScrollTypingStopsAtTheRightEdge)
{
    Focus(kFixedWidth);
    RECT client;
    GetClientRect(Item(kFixedWidth), &client);
    Type(std::string(40, 'W'));
    const std::string text = TextOf(kFixedWidth);
    // Without auto-scroll, typing stops once the text would pass the right edge, part of the way
    // through the 40 characters, with EN_MAXTEXT.
    EXPECT_LT(text.size(), 40u);
    EXPECT_GT(text.size(), 0u);
    EXPECT_LT(PointOf(text.size(), kFixedWidth).x, client.right);
    EXPECT_GT(CountOf(kFixedWidth, EN_MAXTEXT), 0);
}

TEST_F(EditTest, APasswordBoxKeepsItsTextOffTheClipboard)
{
    Focus(kPassword);
    SetClipboard("before");
    Type("secret");
    Press('A', {VK_CONTROL});
    Press('C', {VK_CONTROL});
    Press('X', {VK_CONTROL});
    // Neither copy nor cut reaches the clipboard, and the cut removes no text.
    EXPECT_EQ(Clipboard(), "before");
    EXPECT_EQ(TextOf(kPassword), "secret");
}

TEST_F(EditTest, TheSelectionIsHighlightedOnlyWhileFocused)
{
    const HWND edit = Item(kEdit);
    Type("select me");
    Press('A', {VK_CONTROL});
    const POINT middle = PointOf(1);
    auto highlightedPixels = [&] {
        int count = 0;
        // Counts highlight-coloured pixels along the text's middle between positions 1 and 9.
        for (int x = middle.x; x < PointOf(9).x; ++x) {
            count += PixelIn(edit, {x, middle.y}) == GetSysColor(COLOR_HIGHLIGHT) ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(highlightedPixels(), 0);
    Focus(kNext);
    EXPECT_EQ(highlightedPixels(), 0);
}

TEST_F(EditTest, TheCaretBlinksOnTheVirtualClock)
{
    const HWND edit = Item(kEdit);
    Type("ab");
    const POINT caret = PointOf(2);
    const COLORREF shown = PixelIn(edit, caret);
    EXPECT_EQ(shown, RGB(0, 0, 0));
    // One blink interval on the virtual clock hides the caret, leaving the window colour in its
    // place.
    headless.screen.AdvanceClock(platform::EditControl::kCaretBlinkMilliseconds);
    headless.desktop.PumpAll();
    EXPECT_EQ(PixelIn(edit, caret), GetSysColor(COLOR_WINDOW));
    Type("c");
    EXPECT_EQ(PixelIn(edit, PointOf(3)), RGB(0, 0, 0)) << "typing shows the caret at once";
}

}  // namespace
}  // namespace edit_tests
