// The hotkey file and system-wide registration: loading the index and the records, saving
// the index in list order, registering every record, and never losing a hotkey.
#include "app_fixture.h"

#include <algorithm>

#include "platform/protocol/message_box_protocol.h"
#include "platform/profile/private_profile.h"
#include "platform/profile/profile_cache.h"

namespace behaviour {
namespace {

using HotkeyFile = AppTest;

// Adds F7 with this name to the running window as a command does (the record saved, loaded
// into the list, the index rewritten) and commits the file; answers whether the write worked.
bool AddF7AndCommit(MainWindow& main, const char* name)
{
    // 118 is VK_F7 with no modifier bits.
    HotkeyDialog record;
    record.hotkey = 118;
    record.name = name;
    // Save writes the record's section first, so that LoadHotkey finds the name when it reads the
    // section back into a new list row.
    record.Save();
    main.LoadHotkey(118);
    main.SaveIndex();
    // The answer is false when the file could not be written. By then a "Save Hotkeys Error" box
    // has been shown, as the failing-write tests answer it.
    return main.CommitHotkeyFile();
}

// The index is read from key 1 upward and stops at the first key that is missing or empty, so
// 4=118 is never loaded. Saving rewrites only keys 1 and 2 and leaves comments, unlisted sections
// and other sections in place.
TEST_F(HotkeyFile, LoadsTheIndexUpToItsFirstGapAndSavesTheListOrderOnly)
{
    config.WriteHotkeyFile(
        "; kept across rewrites\n"
        "[Hotkeys]\n1=113\n2=262257\n3=\n4=118\n"
        "[113]\nName=F two\n[262257]\nName=Alt F two\n[118]\nName=Unlisted\n"
        "[Other]\nkey=value\n");
    Step([&] {
        ASSERT_EQ(Main().m_list.GetItemCount(), 2) << "an empty key ends the list like a missing one";
        EXPECT_EQ(Main().RecordAt(0)->name, "F two");
        EXPECT_EQ(Main().RecordAt(1)->name, "Alt F two");
        // 262257 is 0x40071, so the second row holds Alt + F2.
        EXPECT_TRUE(screen.IsHotkeyGrabbed(MOD_ALT, VK_F2)) << "Alt + F2 is registered";
        EXPECT_TRUE(screen.IsHotkeyGrabbed(0, VK_F2));
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    // RunApp has returned after Escape closed the window, so the file on disk now holds what
    // closing saved.
    const std::string file = config.ReadHotkeyFile();
    EXPECT_NE(file.find("[Hotkeys]\n1=113\n2=262257\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("3="), std::string::npos) << file;
    EXPECT_EQ(file.find("4="), std::string::npos) << file;
    EXPECT_NE(file.find("[118]\nName=Unlisted"), std::string::npos) << "the unlisted record's section stays";
    EXPECT_NE(file.find("; kept across rewrites"), std::string::npos);
    EXPECT_NE(file.find("[Other]\nkey=value"), std::string::npos);
    EXPECT_EQ(screen.GrabCount(), 0U) << "closing released every registration";
}

TEST_F(HotkeyFile, ReadsActionsFlagsAndStatesWithTheirDefaults)
{
    struct Case {
        const char* action;  // nullptr: no Action key
        const char* expected;
    };
    // From the table: a one-character Action picks a verb by number ("0" and "x" give edit, "2"
    // open, "5" and "7" default). Longer text is kept as it stands, and an empty or missing key
    // gives "default".
    const Case cases[] = {
        {"2", "open"}, {"5", "default"}, {"7", "default"}, {"x", "edit"}, {"", "default"},
        {nullptr, "default"}, {"ab", "ab"}, {"explore", "explore"}, {"0", "edit"},
    };
    std::string file = "[Hotkeys]\n";
    std::string sections;
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        // Each case gets its own key value, 'A' plus the row, so every section name is unique and
        // row 0's section is [65].
        const int value = 0x41 + static_cast<int>(index);
        file += std::to_string(index + 1) + "=" + std::to_string(value) + "\n";
        sections += "[" + std::to_string(value) + "]\n";
        if (cases[index].action != nullptr) {
            sections += std::string("Action=") + cases[index].action + "\n";
        }
    }
    // This appends a second [65] header. Its keys count toward row 0's record, as the checks on
    // `first` show.
    sections += "[65]\nRun=-1\nEnable=0\nPrompt=1\n";
    config.WriteHotkeyFile(file + sections);
    Step([&] {
        ASSERT_EQ(Main().m_list.GetItemCount(), static_cast<int>(std::size(cases)));
        for (std::size_t index = 0; index < std::size(cases); ++index) {
            EXPECT_EQ(Main().RecordAt(static_cast<int>(index))->action, cases[index].expected)
                << (cases[index].action != nullptr ? cases[index].action : "(missing)");
        }
        const HotkeyDialog& first = *Main().RecordAt(0);
        EXPECT_EQ(first.run, -1);
        EXPECT_EQ(first.enable, 0);
        EXPECT_EQ(first.prompt, 1);
        const HotkeyDialog& second = *Main().RecordAt(1);
        EXPECT_EQ(second.enable, 1) << "a missing Enable gives 1";
        EXPECT_EQ(second.run, 0);
        EXPECT_EQ(first.registered, 1) << "a disabled record is registered all the same";
        EXPECT_TRUE(screen.IsHotkeyGrabbed(0, 'A'));
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(HotkeyFile, ATakenCombinationIsReportedWithItsTextAndTheRecordStays)
{
    config.WriteHotkeyFile("[Hotkeys]\n1=393294\n2=118\n[393294]\nName=Taken\n[118]\nName=Free\n");
    // Marking the combination taken makes its registration at start-up fail.
    screen.MarkHotkeyTaken(MOD_CONTROL | MOD_ALT, 'N');
    // The box shows while the main window initialises.
    Step([&] {
        ASSERT_EQ(MessageBoxes().size(), 1U);
        const platform::ShownMessageBox& box = MessageBoxes().front();
        EXPECT_EQ(box.caption, "Register Hotkey Error");
        EXPECT_EQ(box.text,
                  "Unable to register the hotkey Ctrl + Alt + N. Please make sure that the hotkey is valid and "
                  "that it is not already in use.");
        EXPECT_EQ(box.type, MB_OK | MB_ICONEXCLAMATION);
        // A beep of the same type precedes the error box.
        EXPECT_EQ(host.Beeps().back(), MB_ICONEXCLAMATION);
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        ASSERT_EQ(Main().m_list.GetItemCount(), 2);
        // The failed record stays enabled and in the list, only unregistered, and it is saved like
        // any other.
        EXPECT_EQ(Main().RecordAt(0)->registered, 0);
        EXPECT_EQ(Main().RecordAt(0)->enable, 1);
        EXPECT_EQ(Main().RecordAt(1)->registered, 1);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    EXPECT_NE(config.ReadHotkeyFile().find("1=393294\n2=118"), std::string::npos) << "the record is saved as usual";
}

TEST_F(HotkeyFile, ARegisterRequestOnARegisteredRecordDropsItAndAnswersFalse)
{
    config.WriteHotkeyFile("[Hotkeys]\n1=118\n[118]\nName=Seven\n");
    Step([&] {
        HotkeyDialog& record = *Main().RecordAt(0);
        ASSERT_EQ(record.registered, 1);
        // Asking to register a record that is already registered releases its combination and
        // answers false. The two calls after it show both directions working from the unregistered
        // state.
        EXPECT_FALSE(record.SetRegistered(true));
        EXPECT_EQ(record.registered, 0);
        EXPECT_FALSE(screen.IsHotkeyGrabbed(0, VK_F7));
        EXPECT_TRUE(record.SetRegistered(false)) << "unregistering what is not registered succeeds";
        EXPECT_TRUE(record.SetRegistered(true));
        EXPECT_TRUE(screen.IsHotkeyGrabbed(0, VK_F7));
        EXPECT_TRUE(MessageBoxes().empty());
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(HotkeyFile, TwoRowsOfOneValueShareASectionThatRemovingOneKeeps)
{
    config.WriteHotkeyFile("[Hotkeys]\n1=118\n2=118\n[118]\nName=Twice\n");
    // Both rows ask for F7. The second registration fails, and Enter dismisses its box.
    Step([&] { host.PressKey(VK_RETURN); });  // the second registration of F7 fails
    Step([&] {
        ASSERT_EQ(Main().m_list.GetItemCount(), 2);
        EXPECT_EQ(Main().RecordAt(1)->name, "Twice");
        // Removing row 0 must leave [118] in place, because row 1 still reads its values from
        // there.
        Main().RecordAt(0)->Remove();
        EXPECT_EQ(::GetPrivateProfileString("118", "Name", "", kHotkeyFileName), "Twice")
            << "the other row still reads this section";
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(HotkeyFile, ValuesRoundTripWhateverTheirLengthBlanksOrQuotes)
{
    const std::string longTarget = "/opt/" + std::string(400, 'x');
    Step([&] {
        HotkeyDialog record;
        record.hotkey = 0x20041;
        record.name = "  padded  ";
        record.target = longTarget;
        record.parameters = "\"my file.txt\"";
        // A lone quote and a fully quoted value both come back exactly, quotes included.
        record.startIn = "\"";
        EXPECT_TRUE(record.Save());
        // Save refuses a value holding a line break and answers false. The values saved just
        // before stay as they were.
        record.parameters = "two\nlines";
        EXPECT_FALSE(record.Save()) << "a line break cannot be stored";
        // LoadHotkey reads the section back into a new row and returns that row's record.
        HotkeyDialog* loaded = Main().LoadHotkey(0x20041);
        EXPECT_EQ(loaded->name, "  padded  ");
        EXPECT_EQ(loaded->target, longTarget) << "a value longer than 299 characters is read whole";
        EXPECT_EQ(loaded->parameters, "\"my file.txt\"");
        EXPECT_EQ(loaded->startIn, "\"");
        Main().SaveIndex();
        EXPECT_TRUE(Main().CommitHotkeyFile());
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    // The next run reads the same values from disk.
    platform::ProfileCache::Instance().DiscardAll();
    Step([&] {
        ASSERT_EQ(Main().m_list.GetItemCount(), 1);
        EXPECT_EQ(Main().RecordAt(0)->target, longTarget);
        EXPECT_EQ(Main().RecordAt(0)->parameters, "\"my file.txt\"");
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
}

TEST_F(HotkeyFile, AFailedWriteIsSaidAtOnceAndWrittenWithTheNextSuccessfulOne)
{
    // A regular file where the folder should be: no one, root included, can write there.
    std::filesystem::create_directories(config.Vendor().parent_path());
    // A regular file where the folder should go makes creating the folder, and so writing the
    // hotkey file, fail.
    test_support::WriteText(config.Vendor(), "not a folder");
    bool failed = false;
    Step([&] {
        // The commit fails and raises a box, but the added record and the index stay in memory.
        failed = !AddF7AndCommit(Main(), "Kept");
    });
    Step([&] {
        ASSERT_FALSE(MessageBoxes().empty());
        const platform::ShownMessageBox& box = MessageBoxes().back();
        EXPECT_EQ(box.caption, "Save Hotkeys Error");
        EXPECT_NE(box.text.find("Quillet.ini"), std::string::npos) << box.text;
        EXPECT_EQ(box.type, MB_OK | MB_ICONEXCLAMATION);
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        EXPECT_TRUE(failed);
        // The folder becomes writable; the change kept in memory reaches the disk.
        std::filesystem::remove(config.Vendor());
        std::filesystem::create_directories(config.Vendor());
        EXPECT_TRUE(Main().CommitHotkeyFile());
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    EXPECT_NE(config.ReadHotkeyFile().find("Name=Kept"), std::string::npos);
    EXPECT_NE(config.ReadHotkeyFile().find("1=118"), std::string::npos);
}

TEST_F(HotkeyFile, AReadOnlyFileIsAFailedWriteThatIsSaidAndLeftAlone)
{
    const std::string original = "[Hotkeys]\n1=113\n[113]\nName=F two\n";
    config.WriteHotkeyFile(original);
    // Only read bits are set, so the owner cannot write either. The check at the end shows these
    // bits come through unchanged.
    const auto readOnly = std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                          std::filesystem::perms::others_read;
    std::filesystem::permissions(config.HotkeyFile(), readOnly);
    // Only "Save Hotkeys Error" boxes are counted, so other boxes cannot throw off the totals.
    auto saveBoxes = [&] {
        return std::count_if(MessageBoxes().begin(), MessageBoxes().end(),
                             [](const platform::ShownMessageBox& box) { return box.caption == "Save Hotkeys Error"; });
    };
    bool committed = true;
    Step([&] {
        committed = AddF7AndCommit(Main(), "Not written");
    });
    Step([&] {
        ASSERT_EQ(saveBoxes(), 1);
        EXPECT_NE(MessageBoxes().back().text.find("Permission denied"), std::string::npos) << MessageBoxes().back().text;
        host.PressKey(VK_RETURN);
    });
    Step([&] { host.PressKey(VK_ESCAPE); });
    // Closing the main window commits again, which fails and shows a second box. Enter dismisses
    // it.
    Step([&] { host.PressKey(VK_RETURN); });  // closing tries again and says so again
    RunApp();
    EXPECT_FALSE(committed);
    EXPECT_EQ(saveBoxes(), 2);
    EXPECT_EQ(config.ReadHotkeyFile(), original);
    // Masking with perms::all compares only the permission bits.
    EXPECT_EQ(std::filesystem::status(config.HotkeyFile()).permissions() & std::filesystem::perms::all, readOnly);
}

TEST_F(HotkeyFile, ADanglingLinkInTheFilesPlaceIsWrittenThroughAndKept)
{
    std::filesystem::create_directories(config.Vendor());
    // The link's target is relative, so it resolves against the link's own folder. It does not
    // exist yet; writing through the link creates it, and the link itself stays.
    std::filesystem::create_symlink("synced/hotkeys.ini", config.HotkeyFile());
    Step([&] {
        EXPECT_TRUE(AddF7AndCommit(Main(), "Kept"));
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    EXPECT_TRUE(MessageBoxes().empty());
    ASSERT_TRUE(std::filesystem::is_symlink(config.HotkeyFile()));
    const std::string written = test_support::ReadText(config.Vendor() / "synced" / "hotkeys.ini");
    EXPECT_NE(written.find("1=118"), std::string::npos) << written;
    EXPECT_NE(written.find("Name=Kept"), std::string::npos) << written;
}

TEST_F(HotkeyFile, AMalformedFileLoadsWhatItCanAndKeepsTheRest)
{
    // The file mixes bytes and a NUL before any section, values that are not numbers, an
    // overflowing value, one with a leading blank, lines with no '=' or no key, an unterminated
    // header and a 5000-character name.
    config.WriteHotkeyFile(std::string("garbage before any section\n\xff\xfe\x01") + '\0' + "\n" +
                           "[Hotkeys]\n1=abc\n2=99999999999999999999\n3= -7\nno equals sign\n=no key\n"
                           "[unterminated\n[-7]\nName=" + std::string(5000, 'n') + "\n");
    Step([&] {
        // "abc" reads as 0: no key, so its registration fails and says so.
        ASSERT_EQ(MessageBoxes().size(), 1U);
        EXPECT_EQ(MessageBoxes().front().caption, "Register Hotkey Error");
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        ASSERT_EQ(Main().m_list.GetItemCount(), 3);
        EXPECT_EQ(Main().RecordAt(0)->hotkey, 0U);
        EXPECT_EQ(Main().RecordAt(1)->hotkey, 0x7FFFFFFFU) << "an index value too large for a number saturates";
        // " -7" reads as -7, and the record's section is [-7]. Stored in a DWORD, the value wraps
        // around.
        EXPECT_EQ(Main().RecordAt(2)->hotkey, static_cast<DWORD>(-7));
        EXPECT_EQ(Main().RecordAt(2)->name.size(), 5000U);
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    const std::string file = config.ReadHotkeyFile();
    // Saving writes back the values as they were read: 0, 2147483647 and -7.
    EXPECT_NE(file.find("1=0\n2=2147483647\n3=-7\n"), std::string::npos) << file.substr(0, 200);
    EXPECT_NE(file.find("garbage before any section"), std::string::npos) << "lines it does not understand stay";
}

TEST_F(HotkeyFile, TheEndOfTheSessionSavesReleasesAndEmptiesTheList)
{
    config.WriteHotkeyFile("[Hotkeys]\n1=118\n2=113\n[118]\nName=Seven\n[113]\nName=Two\n");
    Step([&] {
        // The second column's right edge, dragged from 120 + 120 to 120 + 77.
        RECT firstRow{};
        Main().m_list.GetItemRect(0, &firstRow, LVIR_BOUNDS);
        // Halving the first row's top puts the point in the header above the rows. Moving from x
        // 240 to 197 narrows the second column to 77, which settings save as Hotkey=77.
        Drag(Main().m_list.m_hWnd, {240, firstRow.top / 2}, {197, firstRow.top / 2});
    });
    Step([&] {
        EXPECT_TRUE(host.HasTrayIcon());
        // At the end of the session the list is saved, every registration released and the list
        // emptied. The file's order still comes out whole because it was saved once, before the
        // list was emptied.
        host.Inject(platform::EndSessionEvent{});
    });
    RunApp();
    EXPECT_EQ(screen.GrabCount(), 0U);
    EXPECT_FALSE(host.HasTrayIcon()) << "the window vanishes without being destroyed: the icon goes at the end";
    const std::string file = config.ReadHotkeyFile();
    EXPECT_NE(file.find("[Hotkeys]\n1=118\n2=113"), std::string::npos) << "the order was saved once, not emptied" << file;
    EXPECT_NE(config.ReadSettings().find("Hotkey=77"), std::string::npos);
}

TEST_F(HotkeyFile, StartUpAsksForEveryCombinationAtOnceAndReportsTheFailuresInIndexOrder)
{
    // F7; Ctrl+Alt+N, taken; F7 again, with the extended flag; Shift+F2, taken; F8.
    config.WriteHotkeyFile("[Hotkeys]\n1=118\n2=393294\n3=524406\n4=65649\n5=119\n"
                           "[118]\nName=One\n[393294]\nName=Two\n[524406]\nName=Three\n[65649]\nName=Four\n"
                           "[119]\nName=Five\n");
    // Both combinations are held elsewhere, so the records for rows 1 and 3 fail to register.
    screen.MarkHotkeyTaken(MOD_CONTROL | MOD_ALT, 'N');
    screen.MarkHotkeyTaken(MOD_SHIFT, VK_F2);
    const auto boxNames = [&](const char* combination) {
        return MessageBoxes().back().text == std::string("Unable to register the hotkey ") + combination +
                                                 ". Please make sure that the hotkey is valid and that it is not "
                                                 "already in use.";
    };
    Step([&] {
        ASSERT_EQ(MessageBoxes().size(), 1U);
        EXPECT_TRUE(boxNames("Ctrl + Alt + N")) << MessageBoxes().back().text;
        // While the first box is up only row 0 is listed, yet F8 (VK_F1 + 7), the last row's key,
        // is already held. Registration was asked for all rows before any failure was reported.
        EXPECT_EQ(Main().m_list.GetItemCount(), 1) << "the second record is being loaded";
        EXPECT_TRUE(screen.IsHotkeyGrabbed(0, VK_F1 + 7)) << "the last record's combination is held already";
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        ASSERT_EQ(MessageBoxes().size(), 2U);
        // 524406 is 0x80076: F7 with the extended flag. It fails because row 0 holds F7 already,
        // and the box names it plain F7.
        EXPECT_TRUE(boxNames("F7")) << "the first F7 holds it: " << MessageBoxes().back().text;
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        ASSERT_EQ(MessageBoxes().size(), 3U);
        EXPECT_TRUE(boxNames("Shift + F2")) << MessageBoxes().back().text;
        host.PressKey(VK_RETURN);
    });
    Step([&] {
        EXPECT_EQ(MessageBoxes().size(), 3U);
        ASSERT_EQ(Main().m_list.GetItemCount(), 5);
        const int expected[] = {1, 0, 0, 0, 1};
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(Main().RecordAt(row)->registered, expected[row]) << "row " << row;
        }
        // The two grabs are F7 for row 0 and F8 for row 4.
        EXPECT_EQ(screen.GrabCount(), 2U) << "nothing held beyond the registered records";
        host.PressKey(VK_ESCAPE);
    });
    RunApp();
    EXPECT_EQ(screen.GrabCount(), 0U);
}

TEST_F(HotkeyFile, TheSessionEndingInsideAStartUpErrorBoxKeepsTheEntriesNotYetLoaded)
{
    config.WriteHotkeyFile("[Hotkeys]\n1=118\n2=393294\n3=113\n4=119\n"
                           "[118]\nName=One\n[393294]\nName=Taken\n[113]\nName=Three\n[119]\nName=Four\n");
    screen.MarkHotkeyTaken(MOD_CONTROL | MOD_ALT, 'N');
    Step([&] {
        ASSERT_EQ(MessageBoxes().size(), 1U);
        EXPECT_EQ(Main().m_list.GetItemCount(), 1) << "the second record is being loaded";
        // The session ends while the first start-up error box is still waiting.
        host.Inject(platform::EndSessionEvent{});
    });
    RunApp();
    EXPECT_EQ(MessageBoxes().size(), 1U) << "loading stopped with the session";
    EXPECT_EQ(screen.GrabCount(), 0U);
    const std::string file = config.ReadHotkeyFile();
    // The saved index keeps all four entries, including the two that were never loaded into the
    // list.
    EXPECT_NE(file.find("[Hotkeys]\n1=118\n2=393294\n3=113\n4=119\n"), std::string::npos) << file;
    EXPECT_NE(file.find("[393294]\nName=Taken"), std::string::npos) << file;
}

TEST_F(HotkeyFile, AFailedSaveAtTheEndOfTheSessionGoesToStandardErrorWithoutABox)
{
    config.WriteHotkeyFile("[Hotkeys]\n1=118\n[118]\nName=Seven\n");
    Step([&] {
        // Another program puts a folder where the file was.
        const std::filesystem::path file = config.HotkeyFile();
        std::filesystem::remove(file);
        // A folder at the file's path makes writing the file fail.
        std::filesystem::create_directory(file);
        Main().RecordAt(0)->name = "Changed";
        // Save still succeeds here, so it does not write to disk. The failure comes when the
        // session end writes the file.
        ASSERT_TRUE(Main().RecordAt(0)->Save());
        // Capturing standard error starts before the event, so the message printed while the
        // session ends is caught.
        testing::internal::CaptureStderr();
        host.Inject(platform::EndSessionEvent{});
    });
    RunApp();  // a box waiting for an answer would stall here
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("Quillet!: Unable to save the hotkeys to " + config.HotkeyFile().string()),
              std::string::npos)
        << errors;
    // No box appears, and every registration is still released.
    EXPECT_TRUE(MessageBoxes().empty());
    EXPECT_EQ(screen.GrabCount(), 0U);
}

}  // namespace
}  // namespace behaviour
