// Hotkey records: defaults and ids, copying, and the data exchange with the properties dialog.
#include "app_fixture.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/hotkey_control.h"
#include "platform/protocol/button_protocol.h"
#include "platform/protocol/static_protocol.h"

namespace behaviour {
namespace {

using HotkeyRecord = AppTest;

constexpr const char* kThreeRecords =
    "[Hotkeys]\n1=113\n2=114\n3=115\n"
    "[113]\nName=One\n[114]\nName=Two\n[115]\nName=Three\n";

TEST_F(HotkeyRecord, StartsWithItsDefaultsAndTheNextId)
{
    config.WriteHotkeyFile(kThreeRecords);
    Step([&] {
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(Main().RecordAt(row)->id, row) << "records loaded at start-up take ids in list order";
        }
        HotkeyDialog fresh;
        EXPECT_EQ(fresh.id, 3);
        EXPECT_EQ(fresh.enable, 1);
        EXPECT_EQ(fresh.run, 0);
        EXPECT_EQ(fresh.prompt, 0);
        EXPECT_EQ(fresh.action, "default");
        EXPECT_EQ(fresh.name + fresh.target + fresh.parameters + fresh.startIn, "");
        EXPECT_EQ(fresh.hotkey, 0U);
        EXPECT_EQ(fresh.registered, 0);
        EXPECT_EQ(fresh.title, "Add Hotkey");
        HotkeyDialog next;
        EXPECT_EQ(next.id, 4) << "ids are never reused";

        next.title = "Edit Hotkey";
        next.CopyFrom(*Main().RecordAt(1));
        EXPECT_EQ(next.id, 1);
        EXPECT_EQ(next.registered, 1);
        EXPECT_EQ(next.name, "Two");
        EXPECT_EQ(next.hotkey, 114U);
        EXPECT_EQ(next.title, "Edit Hotkey") << "the caption is not copied";
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

// Runs the properties dialog on a record from inside the running program: `inside` runs
// when the dialog is open, `close` ends it.
class PropertiesDialog : public AppTest {
protected:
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
        return ::SendMessageA(Item(id, dialog), BM_GETCHECK, 0, 0) == BST_CHECKED;
    }
    // The combination the hotkey box shows.
    [[nodiscard]] std::string ShownHotkey(HWND dialog) const
    {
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
    record.hotkey = 0x70071;
    std::intptr_t result = 0;
    RunDialog(
        record,
        [&](HWND dialog) {
            EXPECT_EQ(::GetWindowString(dialog), "Add Hotkey");
            EXPECT_FALSE(Checked(IDC_ENABLE, dialog));
            EXPECT_EQ(record.enable, 0) << "an out-of-range flag becomes 0 as soon as the dialog opens";
            EXPECT_EQ(record.prompt, 0);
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
            Press('R', {VK_MENU});  // "&Run:" leads to its box
            Press(VK_UP);
            Press('A', {VK_MENU});  // "&Action:" selects the box's text
            host.Type("compare");
            Click(IDC_HOTKEY, dialog);
            Press(VK_F2, {VK_MENU});
        },
        [&](HWND dialog) { Click(IDOK, dialog); }, result);
    Step([&] {
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(record.enable, 1);
        EXPECT_EQ(record.prompt, 1);
        EXPECT_EQ(record.name, "Gedit");
        EXPECT_EQ(record.run, 1);
        EXPECT_EQ(record.action, "compare");
        EXPECT_EQ(record.parameters, "\"my file.txt\"");
        EXPECT_EQ(record.hotkey, 0x40071U);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(PropertiesDialog, ARunOutsideTheEntriesSelectsNoneAndIsSavedAsMinusOne)
{
    HotkeyDialog record;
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

TEST_F(PropertiesDialog, AnOverLongActionIsRefusedWithTheFocusLeftInTheActionBox)
{
    HotkeyDialog record;
    std::intptr_t result = 0;
    RunDialog(
        record,
        [&](HWND dialog) {
            TypeInto(IDC_NAME, "Named", dialog);
            Press('A', {VK_MENU});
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
        ASSERT_NE(record.m_hWnd, nullptr) << "the dialog stays open";
        const HWND actionBox = ::GetDlgItem(record.m_hWnd, IDC_ACTION);
        HWND focus = ::GetFocus();
        while (focus != nullptr && focus != actionBox) {
            focus = ::GetParent(focus);
        }
        EXPECT_EQ(focus, actionBox);
        EXPECT_EQ(record.name, "Named") << "the steps before the refused one took their values";
        EXPECT_EQ(record.action, std::string(21, 'v'));
        host.PressKey(VK_ESCAPE);
    });
    Step([&] {
        EXPECT_EQ(result, IDCANCEL);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

}  // namespace
}  // namespace behaviour
