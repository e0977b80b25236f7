// Hotkey records: defaults and ids, copying, and the data exchange with the properties dialog.
#include "app_fixture.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/hotkey_control.h"
#include "platform/protocol/button_protocol.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/message_box_protocol.h"
#include "platform/protocol/static_protocol.h"
#include "platform/controls/file_open_dialog.h"
#include "support/temporary_folder.h"

#include <fstream>

namespace behaviour {
namespace {

using HotkeyRecord = AppTest;

constexpr const char* kThreeRecords =
    "[Hotkeys]\n1=113\n2=114\n3=115\n"
    "[113]\nName=One\n[114]\nName=Two\n[115]\nName=Three\n";

// Ids come from a counter that only moves forward. The three rows loaded at start-up take 0, 1 and
// 2, so the first dialog made afterwards gets 3 and the next one gets 4.
TEST_F(HotkeyRecord, StartsWithItsDefaultsAndTheNextId)
{
    // The file is written before RunApp starts, so the main window loads these three records while
    // it initialises. Each index value names a section, and only Name is given there, so every
    // other field takes its default.
    config.WriteHotkeyFile(kThreeRecords);
    Step([&] {
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(Main().RecordAt(row)->id, row) << "records loaded at start-up take ids in list order";
        }
        // It is made after start-up loading has used ids 0 to 2, so it takes 3. Its other fields
        // show what a record holds before anything is copied into it.
        HotkeyDialog fresh;
        EXPECT_EQ(fresh.id, 3);
        EXPECT_EQ(fresh.enable, 1);
        EXPECT_EQ(fresh.run, 0);
        EXPECT_EQ(fresh.prompt, 0);
        EXPECT_EQ(fresh.action, "default");
        // Joining the four strings checks in one expectation that each of them is empty.
        EXPECT_EQ(fresh.name + fresh.target + fresh.parameters + fresh.startIn, "");
        EXPECT_EQ(fresh.hotkey, 0U);
        EXPECT_EQ(fresh.registered, 0);
        EXPECT_EQ(fresh.title, "Add Hotkey");
        HotkeyDialog next;
        EXPECT_EQ(next.id, 4) << "ids are never reused";

        // The title is set before CopyFrom so the check below can show that CopyFrom leaves it as
        // it was.
        next.title = "Edit Hotkey";
        // Row 1 is the "Two" record with hotkey 114. It was registered at start-up, so its
        // registered flag of 1 comes across with everything else except the title.
        next.CopyFrom(*Main().RecordAt(1));
        EXPECT_EQ(next.id, 1);
        EXPECT_EQ(next.registered, 1);
        EXPECT_EQ(next.name, "Two");
        EXPECT_EQ(next.hotkey, 114U);
        EXPECT_EQ(next.title, "Edit Hotkey") << "the caption is not copied";
        // Escape closes the main window, which ends RunApp's loop.
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

// Runs the properties dialog on a record from inside the running program: `inside` runs
// when the dialog is open, `close` ends it.
class PropertiesDialog : public AppTest {
protected:
    // RunDialog queues three steps. The first blocks in DoModal, and the other two run from inside
    // the dialog's own loop while it is open. `result` is written only after `close` has ended the
    // dialog, so read it in a step queued later. `record` and `result` are captured by reference
    // and must outlive RunApp.
    void RunDialog(HotkeyDialog& record, std::function<void(HWND)> inside, std::function<void(HWND)> close,
                   std::intptr_t& result)
    {
        Step([&record, &result] { result = record.DoModal(); });
        Step([this, &record, inside] { inside(record.m_hWnd); });
        Step([this, &record, close] { close(record.m_hWnd); });
    }

    // Whether a check box shows its check mark.
    [[nodiscard]] bool Checked(int id, HWND dialog) const
    {
        // Only a full check counts; an indeterminate state reads as unchecked.
        return ::SendMessageA(Item(id, dialog), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // The combination the hotkey box shows.
    [[nodiscard]] std::string ShownHotkey(HWND dialog) const
    {
        // A dynamic_cast to a reference throws std::bad_cast when the item is not a HotkeyControl,
        // so a wrong id fails the test instead of dereferencing null.
        return dynamic_cast<platform::HotkeyControl&>(*desktop.FromHandle(Item(IDC_HOTKEY, dialog))).ShownText();
    }
};

TEST_F(PropertiesDialog, FillsTheControlsAndReadsThemBack)
{
    HotkeyDialog record;
    record.enable = 3;    // outside 0 to 2: shown unchecked
    record.prompt = -1;
    record.run = 2;
    record.name = "Editor";
    record.target = "/usr/bin/gedit";
    record.parameters = "\"my file.txt\"";
    record.startIn = "/tmp";
    record.action = "OP";  // selects "open", ignoring case
    // The modifier bits sit in the high word and F2 (0x71) in the low word. The check below shows
    // 0x7 there as Ctrl + Shift + Alt.
    record.hotkey = 0x70071;
    std::intptr_t result = 0;
    RunDialog(
        record,
        [&](HWND dialog) {
            EXPECT_EQ(::GetWindowString(dialog), "Add Hotkey");
            EXPECT_FALSE(Checked(IDC_ENABLE, dialog));
            EXPECT_EQ(record.enable, 0) << "an out-of-range flag becomes 0 as soon as the dialog opens";
            EXPECT_EQ(record.prompt, 0);
            // A Run value of 2 selects the "Maximized" entry.
            EXPECT_EQ(TextOf(IDC_SHOW, dialog), "Maximized");
            EXPECT_EQ(TextOf(IDC_NAME, dialog), "Editor");
            EXPECT_EQ(TextOf(IDC_TARGET, dialog), "/usr/bin/gedit");
            EXPECT_EQ(TextOf(IDC_PARAMETERS, dialog), "\"my file.txt\"");
            EXPECT_EQ(TextOf(IDC_START_IN, dialog), "/tmp");
            EXPECT_EQ(TextOf(IDC_ACTION, dialog), "open");
            EXPECT_EQ(ShownHotkey(dialog), "Ctrl + Shift + Alt + F2");
            // The user changes everything.
            Click(IDC_ENABLE, dialog);
            Click(IDC_PROMPT, dialog);
            TypeInto(IDC_NAME, "Gedit", dialog);
            // Alt+R follows the label's mnemonic into the Run box. VK_UP then moves from Maximized
            // (2) to the entry above it, which is saved as run 1.
            Press('R', {VK_MENU});  // "&Run:" leads to its box
            Press(VK_UP);
            // Alt+A gives the Action box the focus with its text selected, so the typed "compare"
            // replaces "open".
            Press('A', {VK_MENU});  // "&Action:" selects the box's text
            host.Type("compare");
            // Alt+F2 replaces the whole combination. Only the Alt bit is left in the high word, so
            // the saved value is 0x40071.
            Click(IDC_HOTKEY, dialog);
            Press(VK_F2, {VK_MENU});
        },
        [&](HWND dialog) { Click(IDOK, dialog); }, result);
    // This step runs after DoModal has returned, once OK has written every control back into the
    // record.
    Step([&] {
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(record.enable, 1);
        EXPECT_EQ(record.prompt, 1);
        EXPECT_EQ(record.name, "Gedit");
        EXPECT_EQ(record.run, 1);
        EXPECT_EQ(record.action, "compare");
        // Parameters were never touched, so the quotes come back unchanged.
        EXPECT_EQ(record.parameters, "\"my file.txt\"");
        EXPECT_EQ(record.hotkey, 0x40071U);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

// A Run value past the last entry selects nothing. On OK the empty selection is stored as -1
// rather than as the original 7.
TEST_F(PropertiesDialog, ARunOutsideTheEntriesSelectsNoneAndIsSavedAsMinusOne)
{
    HotkeyDialog record;
    record.name = "Notes";
    record.target = "/doc/notes.txt";
    record.hotkey = 0x71;
    record.run = 7;
    std::intptr_t result = 0;
    RunDialog(
        record, [&](HWND dialog) { EXPECT_EQ(TextOf(IDC_SHOW, dialog), ""); },
        [&](HWND dialog) { Click(IDOK, dialog); }, result);
    Step([&] {
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(record.run, -1);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

// Validation stops at the over-long action. Fields read before it (the name) and the rejected
// action itself are already in the record, yet the dialog stays open.
TEST_F(PropertiesDialog, AnOverLongActionIsRefusedWithTheFocusLeftInTheActionBox)
{
    HotkeyDialog record;
    std::intptr_t result = 0;
    RunDialog(
        record,
        [&](HWND dialog) {
            TypeInto(IDC_NAME, "Named", dialog);
            Press('A', {VK_MENU});
            // This is one character over the 20-character limit that the error box must name.
            host.Type(std::string(21, 'v'));
        },
        [&](HWND dialog) { Click(IDOK, dialog); }, result);
    Step([&] {
        ASSERT_FALSE(MessageBoxes().empty());
        EXPECT_NE(MessageBoxes().back().text.find("20"), std::string::npos) << MessageBoxes().back().text;
        EXPECT_EQ(MessageBoxes().back().type & MB_ICONMASK, MB_ICONEXCLAMATION);
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        // A non-null handle means DoModal has not returned yet.
        ASSERT_NE(record.m_hWnd, nullptr) << "the dialog stays open";
        const HWND actionBox = ::GetDlgItem(record.m_hWnd, IDC_ACTION);
        HWND focus = ::GetFocus();
        // The focus may sit in a child edit inside the combo box, so walk up through the parents
        // until the action box or the top is reached.
        while (focus != nullptr && focus != actionBox) {
            focus = ::GetParent(focus);
        }
        EXPECT_EQ(focus, actionBox);
        EXPECT_EQ(record.name, "Named") << "the steps before the refused one took their values";
        EXPECT_EQ(record.action, std::string(21, 'v'));
        host.PressKey(VK_ESCAPE);
    });
    // The Escape in the previous step cancelled the dialog. This one closes the main window.
    Step([&] {
        EXPECT_EQ(result, IDCANCEL);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

// The properties dialog opened on a scratch record, as the list commands run it.
class PropertiesBehaviour : public PropertiesDialog {
protected:
    // A record with everything OK needs, so that a test changes only what it is about.
    static void Complete(HotkeyDialog& record)
    {
        // A name, a target and a hotkey are the three things OK refuses to do without, as the
        // validation test shows.
        record.name = "Notes";
        record.target = "/doc/notes.txt";
        record.hotkey = 0x20071;  // Ctrl + F2
    }
    [[nodiscard]] bool FocusIn(int id, HWND dialog) const
    {
        const HWND control = Item(id, dialog);
        // Walking from the focused window up through its parents lets focus in a control's child
        // window, such as a combo's edit, count as focus in that control.
        for (HWND focus = ::GetFocus(); focus != nullptr; focus = ::GetParent(focus)) {
            if (focus == control) {
                return true;
            }
        }
        return false;
    }
    [[nodiscard]] int ActionEntries(HWND dialog) const
    {
        // The count is 6 when the action matches a standard verb and 7 when the action had to be
        // added as its own entry.
        return static_cast<int>(::SendMessageA(Item(IDC_ACTION, dialog), CB_GETCOUNT, 0, 0));
    }
};

// From the table: a match ignores case, and a leading part is enough ("ex" selects explore). An
// action that matches nothing becomes a seventh entry, and an empty action shows "edit". The
// record then stores the entry text as shown.
TEST_F(PropertiesBehaviour, TheActionIsChosenAmongTheVerbsIgnoringCaseOrAddedAsItsOwnEntry)
{
    const struct {
        const char* action;
        const char* shown;
        int entries;
    } cases[] = {
        {"Print", "print", 6},
        {"ex", "explore", 6},
        {"compare", "compare", 7},
        {"", "edit", 6},
    };
    // These are arrays so that each record and result lives until RunApp has run all the queued
    // steps.
    HotkeyDialog records[std::size(cases)];
    std::intptr_t results[std::size(cases)] = {};
    // Each RunDialog queues three steps, so the four dialogs open and close one after another
    // inside the single RunApp below.
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        Complete(records[index]);
        records[index].action = cases[index].action;
        RunDialog(
            records[index],
            [&, index](HWND dialog) {
                EXPECT_EQ(TextOf(IDC_ACTION, dialog), cases[index].shown) << cases[index].action;
                EXPECT_EQ(ActionEntries(dialog), cases[index].entries) << cases[index].action;
            },
            [&](HWND dialog) { Click(IDOK, dialog); }, results[index]);
    }
    Step([&] {
        for (std::size_t index = 0; index < std::size(cases); ++index) {
            EXPECT_EQ(results[index], IDOK);
            // "ex" is saved as "explore" and "Print" as "print", so what is stored is the entry
            // text, not what the record held.
            EXPECT_EQ(records[index].action, cases[index].shown) << "stored as the entry shows it";
        }
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(PropertiesBehaviour, PreviewFollowsTheTargetBoxAtEveryChange)
{
    HotkeyDialog record;
    std::intptr_t result = 0;
    RunDialog(
        record,
        [&](HWND dialog) {
            EXPECT_FALSE(IsEnabled(IDC_PREVIEW, dialog)) << "no target when the dialog opens";
            // A single typed character is enough to change the Target box and enable Preview.
            TypeInto(IDC_TARGET, "x", dialog);
        },
        [&](HWND dialog) {
            EXPECT_TRUE(IsEnabled(IDC_PREVIEW, dialog)) << "one typed character enables it";
            // Clicking puts the caret in the Target box, and the Backspace below removes the one
            // "x", leaving the box empty.
            Click(IDC_TARGET, dialog);
            Press(VK_BACK);
        },
        result);
    // Neither queued step pressed OK or Cancel, so the dialog is still open here.
    Step([&] {
        EXPECT_FALSE(IsEnabled(IDC_PREVIEW, record.m_hWnd)) << "clearing the box disables it at once";
        // This Escape cancels the properties dialog. The next step's Escape closes the main
        // window.
        host.PressKey(VK_ESCAPE);
    });
    Step([&] {
        EXPECT_EQ(result, IDCANCEL);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

// The case order follows the checks: each case fills in one more field. A name of one blank passes
// the name check. A target holding a line break fails with its own caption even though a target is
// present.
TEST_F(PropertiesBehaviour, OkChecksNameThenHotkeyThenTargetAndFocusesWhatIsMissing)
{
    const struct {
        const char* name;
        DWORD hotkey;
        const char* target;
        const char* text;
        const char* title;
        int focus;
    } cases[] = {
        {"", 0, "", "Please specify a name for the hotkey.", "No Name Error", IDC_NAME},
        {"Notes", 0, "", "Please specify a hotkey.", "No Hotkey Error", IDC_HOTKEY},
        {" ", 0x71, "", "Please specify a target for the hotkey.", "No Target Error", IDC_TARGET},
        {"Notes", 0x71, "a\nb", "The Target cannot hold a line break.", "Line Break Error", IDC_TARGET},
    };
    HotkeyDialog records[std::size(cases)];
    std::intptr_t results[std::size(cases)] = {};
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        HotkeyDialog& record = records[index];
        record.name = cases[index].name;
        record.hotkey = cases[index].hotkey;
        record.target = cases[index].target;
        // The steps are queued directly rather than through RunDialog, because each case needs
        // four: open, press OK, answer the box, then check where the focus went.
        Step([&record, &result = results[index]] { result = record.DoModal(); });
        Step([this, &record] { Click(IDOK, record.m_hWnd); });
        // `cases` is captured by reference. That is safe only because RunApp runs every step
        // before the test body returns.
        Step([this, &record, &cases, index] {
            ASSERT_FALSE(MessageBoxes().empty());
            EXPECT_EQ(MessageBoxes().back().text, cases[index].text);
            EXPECT_EQ(MessageBoxes().back().caption, cases[index].title);
            EXPECT_EQ(MessageBoxes().back().type, MB_OK | MB_ICONEXCLAMATION);
            // Beeps build up across the cases, so after the case at `index` there have been index
            // + 1 of them.
            EXPECT_EQ(host.Beeps().size(), index + 1) << "one beep before each box";
            host.PressKey(VK_RETURN);
        });
        Step([this, &record, &cases, index] {
            ASSERT_NE(record.m_hWnd, nullptr) << "the dialog stays open";
            EXPECT_TRUE(FocusIn(cases[index].focus, record.m_hWnd)) << cases[index].title;
            host.PressKey(VK_ESCAPE);
        });
    }
    Step([&] {
        // Every case ended with Escape after its focus check, so all four are cancelled.
        for (const std::intptr_t result : results) {
            EXPECT_EQ(result, IDCANCEL);
        }
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(PropertiesBehaviour, ACombinationAnotherRecordHoldsIsRefusedButARecordDoesNotCountAgainstItself)
{
    // 393294 is 0x6004E, Ctrl + Alt + N, as the next comment says. The record is loaded and
    // registered at start-up, and its name is what the refusal quotes.
    config.WriteHotkeyFile("[Hotkeys]\n1=393294\n[393294]\nName=Notes\nTarget=/doc/notes.txt\n");
    HotkeyDialog second;
    HotkeyDialog edited;
    std::intptr_t secondResult = 0;
    std::intptr_t editedResult = 0;
    // A new record with a different id asks for the combination the listed record already holds.
    Step([&] {
        second.name = "Other";
        second.target = "/bin/other";
        second.hotkey = 0x6004E;  // Ctrl + Alt + N, as the listed record
        secondResult = second.DoModal();
    });
    Step([&] { Click(IDOK, second.m_hWnd); });
    Step([&] {
        ASSERT_FALSE(MessageBoxes().empty());
        EXPECT_EQ(MessageBoxes().back().caption, "Hotkey In Use Error");
        EXPECT_EQ(MessageBoxes().back().text, "Ctrl + Alt + N is already used by the hotkey 'Notes'.");
        EXPECT_EQ(host.Beeps().size(), 1U);
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        ASSERT_NE(second.m_hWnd, nullptr);
        EXPECT_TRUE(FocusIn(IDC_HOTKEY, second.m_hWnd));
        host.PressKey(VK_ESCAPE);
    });
    // The copy takes record 0's id, so the in-use check skips the record being edited and OK goes
    // through.
    Step([&] {
        edited.CopyFrom(*Main().RecordAt(0));
        edited.title = "Edit Hotkey";
        editedResult = edited.DoModal();
    });
    Step([&] { Click(IDOK, edited.m_hWnd); });
    Step([&] {
        EXPECT_EQ(secondResult, IDCANCEL);
        EXPECT_EQ(editedResult, IDOK) << "the record being edited keeps its own combination";
        // Only the box from the first dialog was shown; accepting the edit raised none.
        EXPECT_EQ(MessageBoxes().size(), 1U);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

// The screen marks Ctrl + Alt + F2 as one that can never be delivered. OK refuses it with a box,
// and in the same dialog a different combination is then accepted.
TEST_F(PropertiesBehaviour, ACombinationThatCanNeverBePressedIsRefused)
{
    screen.MarkHotkeyUndeliverable(MOD_CONTROL | MOD_ALT, VK_F2);
    HotkeyDialog record;
    Complete(record);
    record.hotkey = 0x60071;  // Ctrl + Alt + F2
    std::intptr_t result = 0;
    RunDialog(
        record, [&](HWND dialog) { Click(IDOK, dialog); },
        [&](HWND) {
            ASSERT_FALSE(MessageBoxes().empty());
            EXPECT_EQ(MessageBoxes().back().caption, "Unusable Hotkey Error");
            EXPECT_EQ(MessageBoxes().back().text.rfind("Ctrl + Alt + F2 can never reach the program", 0), 0U);
            host.PressKey(VK_RETURN);
        },
        result);
    Step([&] {
        // The saved 0x20071 below shows this press reached the hotkey box, which means the focus
        // went back there after the refusal.
        Press(VK_F2, {VK_CONTROL});
        Click(IDOK, record.m_hWnd);
    });
    Step([&] {
        EXPECT_EQ(result, IDOK) << "another combination is taken";
        EXPECT_EQ(record.hotkey, 0x20071U);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(PropertiesBehaviour, OwnCombinationEntersTheControlWhileEveryOtherOneStillFires)
{
    // The values are 131185 (0x20071, Ctrl + F2) and 131186 (0x20072, Ctrl + F3). Both are
    // registered at start-up.
    config.WriteHotkeyFile("[Hotkeys]\n1=131185\n2=131186\n[131185]\nName=One\nTarget=/bin/one\n"
                           "[131186]\nName=Two\nTarget=/bin/two\n");
    HotkeyDialog edited;
    std::intptr_t result = 0;
    Step([&] {
        edited.CopyFrom(*Main().RecordAt(0));
        result = edited.DoModal();
    });
    Step([&] {
        // This is checked once the dialog is open: opening it released the edited record's own
        // combination.
        EXPECT_EQ(edited.registered, 0) << "the dialog gave up the record's registration";
        Click(IDC_HOTKEY, edited.m_hWnd);
        // Delete clears the hotkey box before the new combination is pressed.
        Press(VK_DELETE);
        Press(VK_F2, {VK_CONTROL});
    });
    Step([&] {
        EXPECT_EQ(ShownHotkey(edited.m_hWnd), "Ctrl + F2");
        // PressHotkey answers false when nothing holds the combination, so Ctrl + F2 reaches the
        // control instead of firing.
        EXPECT_FALSE(screen.PressHotkey(MOD_CONTROL, VK_F2)) << "the record's own combination is not held";
        EXPECT_TRUE(screen.PressHotkey(MOD_CONTROL, VK_F2 + 1)) << "Ctrl + F3 belongs to the other record";
    });
    Step([&] {
        // Only the Ctrl + F3 press launched anything, so there is exactly one launch, with record
        // Two's target.
        ASSERT_EQ(host.Launches().size(), 1U);
        EXPECT_EQ(host.Launches()[0].target, "/bin/two");
        host.PressKey(VK_ESCAPE);
    });
    Step([&] {
        EXPECT_EQ(result, IDCANCEL);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

class BrowseForTarget : public PropertiesBehaviour {
protected:
    BrowseForTarget()
    {
        // One file has a blank in its name and the other a non-ASCII name. Each gets one byte of
        // content so it exists for the file dialog.
        std::ofstream(folder.Path() / "my file.txt") << "x";
        std::ofstream(folder.Path() / "caf\xc3\xa9.txt") << "x";
    }
    // The window is found by its title, which gives nullptr once the file dialog has closed.
    [[nodiscard]] HWND FileDialog() { return OpenWindow("Browse for Target"); }
    // Chooses a file in the open file dialog by typing its path.
    void Choose(const std::string& path)
    {
        ASSERT_NE(FileDialog(), nullptr);
        // Typing a path into the file-name box and pressing Enter chooses that file.
        TypeInto(platform::IDC_FILE_NAME, path, FileDialog());
        Press(VK_RETURN);
    }
    test_support::TemporaryFolder folder;
};

TEST_F(BrowseForTarget, PutsThePathInTheTargetBoxAndTheFileNameInAnEmptyNameBox)
{
    // These are full paths, to compare with what the Target box shows.
    const std::string spaced = (folder.Path() / "my file.txt").string();
    const std::string accented = (folder.Path() / "caf\xc3\xa9.txt").string();
    HotkeyDialog record;
    std::intptr_t result = 0;
    RunDialog(
        record, [&](HWND dialog) { Click(IDC_BROWSE, dialog); },
        [&](HWND) { Choose(spaced); }, result);
    Step([&] {
        EXPECT_EQ(FileDialog(), nullptr);
        EXPECT_EQ(TextOf(IDC_TARGET, record.m_hWnd), spaced) << "no quotes around a path with blanks";
        EXPECT_EQ(TextOf(IDC_NAME, record.m_hWnd), "my file.txt");
        EXPECT_TRUE(IsEnabled(IDC_PREVIEW, record.m_hWnd)) << "the Target box changed";
        Click(IDC_BROWSE, record.m_hWnd);
    });
    Step([&] {
        ASSERT_NE(FileDialog(), nullptr);
        // The file dialog opens from the Target box: its folder, and the last part of the path in
        // the name box.
        EXPECT_EQ(TextOf(platform::IDC_FILE_NAME, FileDialog()), "my file.txt") << "it starts from the Target box";
        // The relative name resolves against the folder the dialog opened in, so the Target box
        // gets the full `accented` path.
        Choose("caf\xc3\xa9.txt");
    });
    Step([&] {
        EXPECT_EQ(TextOf(IDC_TARGET, record.m_hWnd), accented);
        EXPECT_EQ(TextOf(IDC_NAME, record.m_hWnd), "my file.txt") << "a Name already there stays";
        Click(IDC_BROWSE, record.m_hWnd);
    });
    // This Escape cancels only the file dialog; the properties dialog stays open.
    Step([&] { Press(VK_ESCAPE); });
    Step([&] {
        EXPECT_EQ(FileDialog(), nullptr);
        EXPECT_EQ(TextOf(IDC_TARGET, record.m_hWnd), accented) << "a cancelled Browse changes nothing";
        host.PressKey(VK_ESCAPE);
    });
    Step([&] {
        EXPECT_EQ(result, IDCANCEL);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

// Preview launches from what the boxes show, not from the saved record. It works even for a
// disabled record and honours a Prompt box ticked in the dialog. A cancelled prompt launches
// nothing and leaves the dialog open.
TEST_F(PropertiesBehaviour, PreviewRunsWhatTheBoxesSayBeforeAnythingIsSaved)
{
    HotkeyDialog record;
    Complete(record);
    record.enable = 0;
    // A Run value of 2 gives the maximized launch state checked below.
    record.run = 2;
    std::intptr_t result = 0;
    RunDialog(
        record, [&](HWND dialog) { Click(IDC_PREVIEW, dialog); },
        [&](HWND dialog) {
            ASSERT_EQ(host.Launches().size(), 1U) << "a disabled record previews all the same";
            EXPECT_EQ(host.Launches()[0].target, "/doc/notes.txt");
            EXPECT_EQ(host.Launches()[0].windowState, platform::LaunchWindowState::Maximized);
            EXPECT_EQ(config.ReadHotkeyFile().find("Notes"), std::string::npos) << "nothing is saved";
            // Ticking Prompt changes only the box, not the record, yet the next Preview reads it.
            Click(IDC_PROMPT, dialog);
            Click(IDC_PREVIEW, dialog);
        },
        result);
    Step([&] {
        ASSERT_NE(OpenWindow("Input"), nullptr) << "the ticked Prompt box counts";
        host.PressKey(VK_ESCAPE);
    });
    Step([&] {
        EXPECT_EQ(OpenWindow("Input"), nullptr);
        EXPECT_EQ(host.Launches().size(), 1U) << "a cancelled prompt runs nothing";
        ASSERT_NE(record.m_hWnd, nullptr) << "the properties dialog stays open";
        host.PressKey(VK_ESCAPE);
    });
    Step([&] {
        EXPECT_EQ(result, IDCANCEL);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(PropertiesBehaviour, Screenshot)
{
    HotkeyDialog record;
    Complete(record);
    record.parameters = "-n";
    record.startIn = "/doc";
    std::intptr_t result = 0;
    RunDialog(
        record, [&](HWND dialog) { EXPECT_TRUE(PixelsOf(dialog).SavePng(QUILLET_BUILD_DIR "/properties_dialog.png")); },
        [&](HWND dialog) { Click(IDCANCEL, dialog); }, result);
    // The close step cancelled the dialog; this Escape closes the main window.
    Step([&] { host.PressKey(VK_ESCAPE); });
    RunApp();
}

}  // namespace
}  // namespace behaviour
