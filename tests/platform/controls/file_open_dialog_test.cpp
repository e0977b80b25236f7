// The file-open dialog driven as a user would: folders and files listed, keyboard and mouse
// navigation, typed paths, refusals, and what the caller gets back.
#include "platform/controls/file_open_dialog.h"

#include "platform/base/virtual_keys.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/list_view_protocol.h"
#include "platform/protocol/message_box_protocol.h"
#include "support/headless_desktop.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using platform::IDC_FILE_LIST;
using platform::IDC_FILE_LOOK_IN;
using platform::IDC_FILE_NAME;
using platform::IDC_FILE_UP;

// The fixture builds a temporary folder holding two subfolders, a dot file, a nested file and
// files of mixed case, then points the request at that folder. GetOpenFileNameA does not return
// until the dialog closes. Each test therefore queues its steps with Step before calling Run, and
// those steps act on the open dialog.
class FileOpenDialogTest : public ::testing::Test {
protected:
    FileOpenDialogTest()
    {
        std::filesystem::create_directories(folder.Path() / "sub");
        std::filesystem::create_directories(folder.Path() / "Zed folder");
        for (const char* name : {"B.txt", "a.txt", ".hidden", "notes.md", "sub/inner file.txt"}) {
            std::ofstream(folder.Path() / name) << "x";
        }
        // The trailing slash names the folder with no file in it, so the dialog opens listing that
        // folder.
        request.file = Root() + "/";
        request.lpstrTitle = "Pick";
        request.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    }

    [[nodiscard]] std::string Root() const { return folder.Path().string(); }
    [[nodiscard]] HWND Dialog() { return headless.desktop.FindWindowByTitle("Pick"); }
    [[nodiscard]] HWND Item(int id) { return ::GetDlgItem(Dialog(), id); }
    void Step(std::function<void()> step) { headless.host.Script(std::move(step)); }
    BOOL Run() { return GetOpenFileNameA(&request); }

    // The rows of the list, as shown.
    [[nodiscard]] std::vector<std::string> Rows()
    {
        std::vector<std::string> rows;
        // Each row's text is read into a 260-byte buffer; a longer name would come back cut short.
        const auto count = ::SendMessageA(Item(IDC_FILE_LIST), LVM_GETITEMCOUNT, 0, 0);
        for (LRESULT row = 0; row < count; ++row) {
            char buffer[260] = {};
            LVITEMA item;
            item.pszText = buffer;
            item.cchTextMax = sizeof buffer;
            ::SendMessageA(Item(IDC_FILE_LIST), LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            rows.emplace_back(buffer);
        }
        return rows;
    }
    [[nodiscard]] std::string LookIn() { return ::GetWindowString(Item(IDC_FILE_LOOK_IN)); }
    void DoubleClickRow(int row)
    {
        RECT bounds{};
        // LVM_GETITEMRECT takes the kind of rectangle in left. The double-click lands 10 pixels
        // into the row at its vertical middle, converted to a point on the dialog's surface.
        bounds.left = LVIR_BOUNDS;
        ::SendMessageA(Item(IDC_FILE_LIST), LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        headless.host.DoubleClick(headless.SurfaceOf(Dialog()),
                                  headless.PointIn(Item(IDC_FILE_LIST), {bounds.left + 10, (bounds.top + bounds.bottom) / 2}));
    }
    // Ctrl+A selects whatever the name box holds, so the typed text replaces it, and Enter submits
    // it.
    void TypeName(const std::string& text)
    {
        headless.ClickControl(Item(IDC_FILE_NAME));
        headless.host.PressKey('A', {VK_CONTROL});
        headless.host.Type(text);
        headless.host.PressKey(VK_RETURN);
    }

    test_support::TemporaryFolder folder;
    test_support::HeadlessDesktop headless;
    OPENFILENAMEA request;
};

TEST_F(FileOpenDialogTest, ListsFoldersFirstThenMatchingFilesByNameWithoutHiddenOnes)
{
    // Folders come first, and folders and files each sort without regard to case (sub before Zed,
    // a.txt before B.txt). The dot file never shows, and notes.md appears only under the All
    // filter.
    request.filters = {{"Text", "*.txt"}, {"All", "*.*"}};
    Step([&] {
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Rows(), (std::vector<std::string>{"sub/", "Zed folder/", "a.txt", "B.txt"}));
        // The Look in box indents the shown folder two spaces for each folder above it in its
        // chain. A chain of four gives 6 spaces.
        EXPECT_EQ(LookIn(), std::string(2 * (platform::FolderChain(Root()).size() - 1), ' ') + folder.Path().filename().string());
        ::SendMessageA(Item(platform::IDC_FILE_TYPES), CB_SETCURSEL, 1, 0);
        ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(platform::IDC_FILE_TYPES, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(Item(platform::IDC_FILE_TYPES)));
        // CB_SETCURSEL alone sends no CBN_SELCHANGE, so the test sends that command itself before
        // rereading the list under the second filter.
        EXPECT_EQ(Rows(), (std::vector<std::string>{"sub/", "Zed folder/", "a.txt", "B.txt", "notes.md"}));
        headless.host.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), FALSE);
}

TEST_F(FileOpenDialogTest, KeyboardEntersFoldersGoesUpAndChoosesByTypeAhead)
{
    // Advancing the clock this far ends a type-ahead search, so the next letter starts a new one
    // instead of extending the last.
    constexpr std::uint64_t kPause = 2000;  // a user's pause between searches
    Step([&] {
        EXPECT_EQ(::GetFocus(), Item(IDC_FILE_NAME)) << "the focus starts in the name box";
        // Shift+Tab moves the focus back from the name box to the list, where typing s selects
        // sub/ and Enter opens it.
        headless.host.PressKey(VK_TAB, {VK_SHIFT});
        headless.host.Type("s");
        headless.host.PressKey(VK_RETURN);
    });
    Step([&] {
        EXPECT_EQ(Rows(), (std::vector<std::string>{"inner file.txt"})) << "Enter on a folder opens it";
        headless.host.PressKey(VK_BACK);
    });
    Step([&] {
        // Back in the root folder, both folders and the three visible files are listed.
        EXPECT_EQ(Rows().size(), 5U) << "Backspace goes up";
        // After the pause, s starts a fresh search that finds sub/ again, and Enter re-enters it.
        headless.screen.AdvanceClock(kPause);
        headless.host.Type("s");
        headless.host.PressKey(VK_RETURN);
    });
    Step([&] {
        headless.screen.AdvanceClock(kPause);
        // i selects inner file.txt, the only row in sub.
        headless.host.Type("i");
    });
    Step([&] {
        EXPECT_EQ(::GetWindowString(Item(IDC_FILE_NAME)), "inner file.txt") << "a chosen file fills the name box";
        headless.host.PressKey(VK_RETURN);
    });
    ASSERT_EQ(Run(), TRUE);
    // file receives the full path and fileTitle only the name.
    EXPECT_EQ(request.file, Root() + "/sub/inner file.txt");
    EXPECT_EQ(request.fileTitle, "inner file.txt");
}

TEST_F(FileOpenDialogTest, MouseOpensFoldersGoesUpAndChoosesByDoubleClick)
{
    // Row 0 is sub/, the first folder.
    Step([&] { DoubleClickRow(0); });
    Step([&] {
        EXPECT_EQ(Rows(), (std::vector<std::string>{"inner file.txt"}));
        headless.ClickControl(Item(IDC_FILE_UP));
    });
    Step([&] {
        EXPECT_EQ(Rows().size(), 5U);
        // In the restored list, row 3 is B.txt, after sub/, Zed folder/ and a.txt.
        DoubleClickRow(3);
    });
    ASSERT_EQ(Run(), TRUE);
    EXPECT_EQ(request.file, Root() + "/B.txt");
}

TEST_F(FileOpenDialogTest, TypedPathsGoIntoFoldersOrChooseAndAMissingFileIsRefused)
{
    // Created before Run, so the first listing already holds this name with spaces and multi-byte
    // UTF-8 characters.
    std::ofstream(folder.Path() / "caf\xc3\xa9 \xe2\x80\x94 menu.txt") << "x";
    Step([&] { TypeName("nope.txt"); });
    Step([&] {
        ASSERT_FALSE(headless.host.MessageBoxes().empty());
        EXPECT_EQ(headless.host.MessageBoxes().back().caption, "Pick");
        // rfind from position 0 is a prefix test: the text must begin with the name and the
        // not-found line, and may go on after them.
        EXPECT_EQ(headless.host.MessageBoxes().back().text.rfind("nope.txt\nFile not found.", 0), 0U);
        headless.host.PressKey(VK_RETURN);
    });
    Step([&] {
        ASSERT_NE(Dialog(), nullptr) << "the dialog stays";
        // The .. is resolved, so the path names sub itself and the dialog goes into it instead of
        // returning it.
        TypeName(Root() + "/sub/../sub");
    });
    Step([&] {
        EXPECT_EQ(Rows(), (std::vector<std::string>{"inner file.txt"})) << "a typed folder is gone into";
        EXPECT_EQ(::GetWindowString(Item(IDC_FILE_NAME)), "");
        // Relative to sub, .. leads back to the root folder's file, which exists, so the dialog
        // closes with it.
        TypeName("../caf\xc3\xa9 \xe2\x80\x94 menu.txt");
    });
    ASSERT_EQ(Run(), TRUE);
    EXPECT_EQ(request.file, Root() + "/caf\xc3\xa9 \xe2\x80\x94 menu.txt");
    EXPECT_EQ(request.fileTitle, "caf\xc3\xa9 \xe2\x80\x94 menu.txt");
    // Only the refusal of nope.txt was shown; neither typed path raised another box.
    EXPECT_EQ(headless.host.MessageBoxes().size(), 1U);
}

TEST_F(FileOpenDialogTest, AFolderThatCannotBeReadIsSaidAndTheListStays)
{
    Step([&] {
        // Removing sub while it is still listed makes the double-click on its row fail to read it.
        std::filesystem::remove_all(folder.Path() / "sub");
        DoubleClickRow(0);
    });
    Step([&] {
        ASSERT_FALSE(headless.host.MessageBoxes().empty());
        EXPECT_NE(headless.host.MessageBoxes().back().text.find("cannot be read"), std::string::npos);
        headless.host.PressKey(VK_RETURN);
    });
    Step([&] {
        // The stale listing, sub/ included, stays on show after the refusal.
        EXPECT_EQ(Rows().size(), 5U) << "the folder on show stays";
        headless.host.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), FALSE);
}

TEST_F(FileOpenDialogTest, Screenshot)
{
    Step([&] {
        // Pending paint is flushed first so the saved PNG shows the finished dialog. The test
        // checks only that the file was written.
        headless.desktop.Painting().PaintPending();
        EXPECT_TRUE(headless.desktop.FromHandle(Dialog())->TopLevel().Pixels()->SavePng(QUILLET_BUILD_DIR
                                                                                          "/file_open_dialog.png"));
        headless.host.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(Run(), FALSE);
}

}  // namespace
