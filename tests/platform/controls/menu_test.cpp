/*
 * Checks the menu functions against the classic menu API rules. It covers the system menu that a
 * window builds and owns, and the previous-state results of enabling and checking. It also covers
 * inserting, changing, deleting and reading items, the single default item, and the rule that a
 * submenu has one parent at a time. Missing commands, bad positions and null menus are tested next
 * to the normal cases, showing that EnableMenuItem signals failure with -1 and the other functions
 * with kNone.
 */
#include "button_test_support.h"

#include "platform/controls/menu.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The all-ones UINT. The menu functions return it for a missing item, and they accept it as a
// position meaning the end and as the request for no default item.
constexpr UINT kNone = 0xFFFFFFFF;

// Reads an item's text into a 64-byte buffer, by command unless the flags say by position.
std::string MenuText(HMENU menu, UINT item, UINT flags = MF_BYCOMMAND)
{
    char buffer[64];
    GetMenuStringA(menu, item, buffer, sizeof buffer, flags);
    return buffer;
}

// Lists every item's id by position. A separator reads 0 and a submenu entry reads kNone.
std::vector<UINT> Ids(HMENU menu)
{
    std::vector<UINT> ids;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        ids.push_back(GetMenuItemID(menu, position));
    }
    return ids;
}

bool Grayed(HMENU menu, UINT command) { return (GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED) != 0; }

TEST(SystemMenu, HasTheClassicItemsGrayedForTheWindowsStateAndStyle)
{
    test_support::HeadlessDesktop headless;
    HWND owner = nullptr;
    button_tests::CreateOwner(headless, &owner);
    // The first call builds the system menu, and a second call with FALSE returns the same handle.
    const HMENU menu = GetSystemMenu(owner, FALSE);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetSystemMenu(owner, FALSE), menu) << "made once, then kept by the window";
    // The menu has seven items in the classic order, with the separator at position 5 carrying id
    // 0.
    EXPECT_EQ(Ids(menu), (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0, SC_CLOSE}));
    const std::pair<UINT, const char*> texts[] = {{SC_RESTORE, "&Restore"},   {SC_MOVE, "&Move"},
                                                  {SC_SIZE, "&Size"},         {SC_MINIMIZE, "Mi&nimize"},
                                                  {SC_MAXIMIZE, "Ma&ximize"}, {SC_CLOSE, "&Close\tAlt+F4"}};
    for (const auto& [command, text] : texts) {
        EXPECT_EQ(MenuText(menu, command), text);
    }
    EXPECT_NE(GetMenuState(menu, 5, MF_BYPOSITION) & MF_SEPARATOR, 0U);
    // For the owner as created, Restore is grayed while Maximize and Close are offered.
    EXPECT_TRUE(Grayed(menu, SC_RESTORE));
    EXPECT_FALSE(Grayed(menu, SC_MAXIMIZE));
    EXPECT_FALSE(Grayed(menu, SC_CLOSE));

    HWND fixed = nullptr;
    // A popup with a caption and a system menu, but no sizing frame and no minimize or maximize
    // box.
    button_tests::CreateOwner(headless, &fixed, WS_POPUP | WS_CAPTION | WS_SYSMENU);
    const HMENU fixedMenu = GetSystemMenu(fixed, FALSE);
    for (const UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
        EXPECT_TRUE(Grayed(fixedMenu, command)) << "a window without the frame or box offers no " << command;
    }
    // Move is still offered.
    EXPECT_FALSE(Grayed(fixedMenu, SC_MOVE));
}

TEST(SystemMenu, IsOwnedByTheWindowAndRevertsToTheStandardOne)
{
    test_support::HeadlessDesktop headless;
    HWND owner = nullptr;
    button_tests::CreateOwner(headless, &owner);
    const HMENU menu = GetSystemMenu(owner, FALSE);
    // A separator and an item added to the seven make nine.
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 0x0010, "&About Quillet!...");
    EXPECT_EQ(GetMenuItemCount(menu), 9);
    EXPECT_FALSE(DestroyMenu(menu)) << "the window's system menu is not the program's to destroy";

    // Passing TRUE discards the changed copy and returns null, and the next call with FALSE builds
    // a fresh seven-item menu. A null window has no system menu.
    EXPECT_EQ(GetSystemMenu(owner, TRUE), nullptr);
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(owner, FALSE)), 7);
    EXPECT_EQ(GetSystemMenu(nullptr, FALSE), nullptr);
}

TEST(MenuItems, EnableAndCheckReturnThePreviousStateOrMinusOne)
{
    const HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING | MF_GRAYED, 10, "&Open");
    AppendMenuA(menu, MF_STRING, 11, "&Save");
    // EnableMenuItem returns the previous state flag: MF_GRAYED first, then MF_ENABLED.
    EXPECT_EQ(EnableMenuItem(menu, 10, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(EnableMenuItem(menu, 10, MF_BYCOMMAND | MF_GRAYED), static_cast<BOOL>(MF_ENABLED));
    // Position 1 is item 11. Setting MF_DISABLED without MF_GRAYED leaves exactly that flag in its
    // state.
    EXPECT_EQ(EnableMenuItem(menu, 1, MF_BYPOSITION | MF_DISABLED), static_cast<BOOL>(MF_ENABLED));
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND), MF_DISABLED);
    // A missing command, a position past the end and a null menu each give -1.
    EXPECT_EQ(EnableMenuItem(menu, 99, MF_BYCOMMAND), -1);
    EXPECT_EQ(EnableMenuItem(menu, 2, MF_BYPOSITION), -1);
    EXPECT_EQ(EnableMenuItem(nullptr, 10, MF_BYCOMMAND), -1);

    // CheckMenuItem also returns the previous check flag. For a missing item, both it and
    // GetMenuState give kNone.
    EXPECT_EQ(CheckMenuItem(menu, 11, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 11, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 99, MF_BYCOMMAND), kNone);
    EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND), kNone);
    EXPECT_TRUE(DestroyMenu(menu));
}

TEST(MenuItems, InsertModifyDeleteAndTheDefaultItem)
{
    const HMENU menu = CreatePopupMenu();
    AppendMenuA(menu, MF_STRING, 10, "&Open");
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, 12, "E&xit");
    // Inserting by command puts the new item before command 12, and inserting at position kNone
    // appends it.
    InsertMenuA(menu, 12, MF_BYCOMMAND | MF_STRING, 11, "&Save");
    InsertMenuA(menu, kNone, MF_BYPOSITION | MF_STRING, 13, "&Last");
    EXPECT_EQ(Ids(menu), (std::vector<UINT>{10, 0, 11, 12, 13}));
    // Inserting before a missing command fails.
    EXPECT_FALSE(InsertMenuA(menu, 99, MF_BYCOMMAND, 14, "x"));

    // ModifyMenu replaces the id, text and flags in place, so position 0 now holds 15, "&Load",
    // grayed.
    EXPECT_TRUE(ModifyMenuA(menu, 10, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 15, "&Load"));
    EXPECT_EQ(GetMenuItemID(menu, 0), 15U);
    EXPECT_EQ(MenuText(menu, 0, MF_BYPOSITION), "&Load");
    EXPECT_EQ(GetMenuState(menu, 15, MF_BYCOMMAND), MF_GRAYED);

    // Position 1 is the separator. RemoveMenu takes 13 out, so a later DeleteMenu of 13 fails.
    EXPECT_TRUE(DeleteMenu(menu, 1, MF_BYPOSITION));
    EXPECT_TRUE(RemoveMenu(menu, 13, MF_BYCOMMAND));
    EXPECT_FALSE(DeleteMenu(menu, 13, MF_BYCOMMAND));
    EXPECT_EQ(Ids(menu), (std::vector<UINT>{15, 11, 12}));
    // Positions out of range, past the end or negative, give kNone.
    EXPECT_EQ(GetMenuItemID(menu, 3), kNone);
    EXPECT_EQ(GetMenuItemID(menu, -1), kNone);

    char small[3];
    // A 3-byte buffer takes two characters and the terminator, and the returned count leaves out
    // the terminator. A null buffer instead returns the full length, 5 for "&Load".
    EXPECT_EQ(GetMenuStringA(menu, 15, small, sizeof small, MF_BYCOMMAND), 2);
    EXPECT_STREQ(small, "&L");
    EXPECT_EQ(GetMenuStringA(menu, 15, nullptr, 0, MF_BYCOMMAND), 5);

    // By command, 12 becomes the default. Then, by position, 1 is item 11, which takes over as the
    // default.
    EXPECT_TRUE(SetMenuDefaultItem(menu, 12, FALSE));
    EXPECT_TRUE(SetMenuDefaultItem(menu, 1, TRUE));
    EXPECT_EQ(GetMenuState(menu, 12, MF_BYCOMMAND) & MF_DEFAULT, 0U) << "one default item at most";
    EXPECT_NE(GetMenuState(menu, 11, MF_BYCOMMAND) & MF_DEFAULT, 0U);
    // kNone clears the default, and a missing command fails.
    EXPECT_TRUE(SetMenuDefaultItem(menu, kNone, FALSE));
    EXPECT_EQ(GetMenuState(menu, 11, MF_BYCOMMAND) & MF_DEFAULT, 0U);
    EXPECT_FALSE(SetMenuDefaultItem(menu, 99, FALSE));
    EXPECT_TRUE(DestroyMenu(menu));
}

TEST(MenuItems, ASubmenuBelongsToOneParentAtATime)
{
    const HMENU menu = CreatePopupMenu();
    const HMENU submenu = CreatePopupMenu();
    AppendMenuA(submenu, MF_STRING, 20, "&Inner");
    // A submenu entry takes the submenu's handle in place of an id.
    ASSERT_TRUE(AppendMenuA(menu, MF_POPUP, reinterpret_cast<std::uintptr_t>(submenu), "&More"));
    EXPECT_EQ(GetSubMenu(menu, 0), submenu);
    EXPECT_EQ(GetMenuItemID(menu, 0), kNone);
    // For a submenu entry, the high byte of the state holds the submenu's item count. Here that
    // count is 1, so the expected value is 256 combined with MF_POPUP.
    EXPECT_EQ(GetMenuState(menu, 0, MF_BYPOSITION), (1U << 8) | MF_POPUP);
    // EnableMenuItem by command searches into submenus. Command 20 was enabled, so the previous
    // state is 0.
    EXPECT_EQ(EnableMenuItem(menu, 20, MF_BYCOMMAND | MF_GRAYED), 0) << "commands are found in submenus";
    EXPECT_TRUE(Grayed(submenu, 20));

    const HMENU other = CreatePopupMenu();
    // Each of these fails: attaching an already attached submenu elsewhere, a loop back to the
    // parent, a menu inside itself, and a null handle.
    EXPECT_FALSE(AppendMenuA(other, MF_POPUP, reinterpret_cast<std::uintptr_t>(submenu), "again"));
    EXPECT_FALSE(AppendMenuA(submenu, MF_POPUP, reinterpret_cast<std::uintptr_t>(menu), "cycle"));
    EXPECT_FALSE(AppendMenuA(submenu, MF_POPUP, reinterpret_cast<std::uintptr_t>(submenu), "itself"));
    EXPECT_FALSE(AppendMenuA(menu, MF_POPUP, 0, "none"));
    EXPECT_FALSE(DestroyMenu(submenu)) << "an attached submenu dies with its parent";

    // RemoveMenu detaches the submenu without destroying it, so it keeps its item and can join
    // another parent.
    EXPECT_TRUE(RemoveMenu(menu, 0, MF_BYPOSITION));
    EXPECT_EQ(GetMenuItemCount(submenu), 1) << "RemoveMenu hands the submenu back";
    EXPECT_TRUE(AppendMenuA(other, MF_POPUP, reinterpret_cast<std::uintptr_t>(submenu), "&Moved"));
    EXPECT_TRUE(DestroyMenu(other));
    EXPECT_TRUE(DestroyMenu(menu));
    // Destroying null fails.
    EXPECT_FALSE(DestroyMenu(nullptr));
}

}  // namespace
