// The order of a header click: the comparison by column and the sort it drives in the list.
#include "list_fixture.h"

#include "list/compare_records.h"

namespace behaviour {
namespace {

using CompareRecordsTest = ListTest;

// CompareRecords answers 1 only when the first record's key is greater, and 0 for both smaller and
// equal. Names compare as unsigned bytes, so capitals (0x41 to 0x5A) sort before small letters
// (0x61 on).
TEST_F(CompareRecordsTest, AnswersOneOnlyWhenTheFirstKeyIsGreater)
{
    struct Case {
        const char* name;
        int column;
        std::function<void(HotkeyDialog&, HotkeyDialog&)> set;
        int expected;
    };
    const auto names = [](const char* first, const char* second) {
        return [=](HotkeyDialog& a, HotkeyDialog& b) {
            a.name = first;
            b.name = second;
        };
    };
    const Case cases[] = {
        {"a capital sorts before a small letter", 0, names("alpha", "Alpha"), 1},
        {"Zeta before alpha", 0, names("alpha", "Zeta"), 1},
        {"smaller", 0, names("Alpha", "alpha"), 0},
        {"equal is not greater", 0, names("same", "same"), 0},
        {"a prefix first", 0, names("alphabet", "alpha"), 1},
        {"bytes compare unsigned", 0, names("\xC3\xA9t\xC3\xA9", "zoo"), 1},
        {"a column outside 1 to 8 is the name", 9, names("b", "a"), 1},
        {"a negative column is the name", -1, names("b", "a"), 1},
        {"the hotkey as an unsigned number", 1,
         [](HotkeyDialog& a, HotkeyDialog& b) {
             // As unsigned, 0x80000041 is greater than 0x41; as a signed int it would be negative
             // and sort first.
             a.hotkey = 0x80000041;  // would be negative if signed
             b.hotkey = 0x41;
         },
         1},
        {"by value, not by text: Shift + A after Z", 1,
         [](HotkeyDialog& a, HotkeyDialog& b) {
             // Shift+A is 0x10041, greater than 'Z' at 0x5A, so the hotkey is compared as a whole
             // number and not by its key letter.
             a.hotkey = (0x01 << 16) | 'A';
             b.hotkey = 'Z';
         },
         1},
        {"target", 2, [](HotkeyDialog& a, HotkeyDialog& b) { a.target = "/b", b.target = "/a"; }, 1},
        {"action", 3, [](HotkeyDialog& a, HotkeyDialog& b) { a.action = "open", b.action = "edit"; }, 1},
        {"parameters", 4, [](HotkeyDialog& a, HotkeyDialog& b) { a.parameters = "-y", b.parameters = "-x"; }, 1},
        {"start in", 5, [](HotkeyDialog& a, HotkeyDialog& b) { a.startIn = "/y", b.startIn = "/x"; }, 1},
        {"run is signed", 6, [](HotkeyDialog& a, HotkeyDialog& b) { a.run = 0, b.run = -1; }, 1},
        {"maximized after minimized", 6, [](HotkeyDialog& a, HotkeyDialog& b) { a.run = 2, b.run = 1; }, 1},
        {"prompt", 7, [](HotkeyDialog& a, HotkeyDialog& b) { a.prompt = 1, b.prompt = 0; }, 1},
        {"enable is signed", 8, [](HotkeyDialog& a, HotkeyDialog& b) { a.enable = -1, b.enable = 0; }, 0},
    };
    for (const Case& testCase : cases) {
        HotkeyDialog first;
        HotkeyDialog second;
        testCase.set(first, second);
        // The records are passed as pointers in LPARAMs, with the column as the third argument, in
        // the shape of a list-view sort callback.
        EXPECT_EQ(CompareRecords(reinterpret_cast<LPARAM>(&first), reinterpret_cast<LPARAM>(&second),
                                 static_cast<LPARAM>(testCase.column)),
                  testCase.expected)
            << testCase.name;
    }
}

TEST_F(CompareRecordsTest, AHeaderClickSortsStablyAndWritesNothingUntilTheNextIndexRewrite)
{
    // The index maps rows 1 to 5 to sections 65 to 69, so the list starts in the order beta,
    // Alpha, alpha, Zeta, Alpha.
    config.WriteHotkeyFile("[Hotkeys]\n1=65\n2=66\n3=67\n4=68\n5=69\n"
                           "[65]\nName=beta\nRun=2\n[66]\nName=Alpha\nRun=0\n[67]\nName=alpha\nRun=1\n"
                           "[68]\nName=Zeta\nRun=0\n[69]\nName=Alpha\nTarget=second\nRun=2\n");
    // Narrow columns, so that every header is in view.
    config.WriteSettings("[Settings]\nName=50\nHotkey=50\nTarget=40\nAction=40\nParameters=40\nStart In=40\n"
                         "Run=40\nPrompt for Input=40\nEnabled=40\n");
    const std::string before = config.ReadHotkeyFile();
    Step([&] {
        // Row 2 is the record of section 67; after the sort it is at row 3.
        ClickRow(2);  // "alpha"
        ClickHeader(0);
    });
    Step([&] {
        EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Alpha", "Zeta", "alpha", "beta"}));
        // Row 1 holds section 69, the second "Alpha", so section 66 stays ahead of it as in the
        // file.
        EXPECT_EQ(Main().RecordAt(1)->target, "second") << "equal keys keep their order";
        EXPECT_EQ(SelectedRows(), std::vector<int>{3}) << "the selection stays with its record";
        EXPECT_EQ(config.ReadHotkeyFile(), before) << "a sort writes nothing";
        ClickHeader(0);
    });
    Step([&] {
        EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Alpha", "Zeta", "alpha", "beta"}))
            << "a second click gives the same order";
        // Sorting the current order 66, 69, 68, 67, 65 by Run gives Run 0: 66 and 68; Run 1: 67;
        // Run 2: 69 and 65. That becomes the index written on close.
        ClickHeader(6);
    });
    Step([&] {
        EXPECT_EQ(Names(), (std::vector<std::string>{"Alpha", "Zeta", "alpha", "Alpha", "beta"}))
            << "Normal window, Minimized, Maximized; ties in their previous order";
        Press(VK_ESCAPE);
    });
    RunApp();
    EXPECT_EQ(IniText::Parse(config.ReadHotkeyFile()).Index(),
              (std::vector<std::string>{"66", "68", "67", "69", "65"}))
        << "closing writes the sorted order";
}

}  // namespace
}  // namespace behaviour
