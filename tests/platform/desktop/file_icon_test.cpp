// The small icons of files and folders, found in an icon theme made for the test.
#include "platform/desktop/file_icon.h"
#include "platform/desktop/icon_theme.h"
#include "platform/gdi/icon.h"
#include "support/icon_theme_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// The 16-pixel image of a file's small icon; empty when there is none.
std::vector<std::uint32_t> SmallIconPixels(const std::string& path)
{
    SHFILEINFOA info{};
    // With SHGFI_SYSICONINDEX the call returns the system image list and puts the item's index in
    // info.iIcon. A null list is taken to mean the item has no icon.
    const auto list = reinterpret_cast<HIMAGELIST>(
        SHGetFileInfoA(path.c_str(), 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (list == nullptr) {
        return {};
    }
    // The handle from ImageList_GetIcon is owned as a platform::Icon and deleted when this scope
    // ends. PixelsArgb renders it at kSmallIconSize.
    std::unique_ptr<platform::Icon> icon(ImageList_GetIcon(list, info.iIcon, ILD_NORMAL));
    return icon != nullptr ? icon->PixelsArgb(platform::kSmallIconSize) : std::vector<std::uint32_t>{};
}

// The colour in its middle; 0 when there is no icon.
std::uint32_t SmallIconColour(const std::string& path)
{
    const std::vector<std::uint32_t> pixels = SmallIconPixels(path);
    // Given the 16-pixel width, 8 * 16 + 8 = 136 is row 8, column 8, the middle pixel.
    return pixels.empty() ? 0 : pixels.at(8 * 16 + 8);
}

TEST(FileIcon, AFoldersIconIsTheThemesFolderIconBestSizedForSixteenPixels)
{
    struct Case {
        const char* what;
        void (*fill)(const test_support::IconThemeFolder&);
        std::uint32_t colour;
    };
    // Expected colours are opaque ARGB, so RGB(255, 0, 0), which is red in the low byte of a
    // COLORREF, is read back as 0xFFFF0000. The cases run from most to least preferred source: an
    // exact 16-pixel PNG, then a scalable SVG, then the nearest other size.
    const Case cases[] = {
        {"a 16-pixel PNG wins over the others",
         [](const test_support::IconThemeFolder& theme) {
             theme.AddPng("test-32", "folder", 32, RGB(0, 0, 255));
             theme.AddPng("test-16", "folder", 16, RGB(255, 0, 0));
             theme.AddSvg("test-scalable", "folder", "#00ff00");
         },
         0xFFFF0000},
        {"a scalable SVG drawn at 16 before a PNG of another size",
         [](const test_support::IconThemeFolder& theme) {
             theme.AddPng("test-32", "folder", 32, RGB(0, 0, 255));
             theme.AddSvg("test-scalable", "folder", "#00ff00");
         },
         0xFF00FF00},
        {"the closest size, scaled",
         [](const test_support::IconThemeFolder& theme) { theme.AddPng("test-32", "folder", 32, RGB(0, 0, 255)); },
         0xFF0000FF},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        // Each case gets its own theme and folder, so icons added for one case cannot answer for
        // the next.
        const test_support::IconThemeFolder theme;
        each.fill(theme);
        const test_support::TemporaryFolder folder;
        EXPECT_EQ(SmallIconColour(folder.Path().string()), each.colour);
    }
}

TEST(FileIcon, NoIconForAMissingItemOrAnUnknownTypeAndTheProgramsOwnForItself)
{
    const test_support::IconThemeFolder theme;
    const test_support::TemporaryFolder folder;
    EXPECT_EQ(SmallIconColour(folder / "missing.txt"), 0U);
    // The theme here is left empty, so even an existing folder finds no icon and the middle colour
    // falls back to 0.
    EXPECT_EQ(SmallIconColour(folder.Path().string()), 0U) << "the theme holds no folder icon";

    char executable[260] = {};
    ASSERT_GT(GetModuleFileNameA(nullptr, executable, sizeof executable), 0U);
    // This ties GetModuleFileNameA's answer to the running process, so the icon compared below
    // really is that of the program itself.
    EXPECT_TRUE(std::filesystem::equivalent(executable, "/proc/self/exe"));
    EXPECT_EQ(SmallIconPixels(executable), platform::LoadApplicationIcon()->PixelsArgb(platform::kSmallIconSize));
}

TEST(IconTheme, AFolderHasTheGenericFolderNameAmongItsIcons)
{
    const test_support::TemporaryFolder folder;
    const std::vector<std::string> names = platform::ContentTypeIconNames(folder.Path().string());
    EXPECT_NE(std::find(names.begin(), names.end(), "folder"), names.end());
    // A path that does not exist has no content type, so it has no icon names either.
    EXPECT_TRUE(platform::ContentTypeIconNames(folder / "missing").empty());
}

TEST(IconTheme, AThemeIsSearchedBeforeTheOnesItInheritsAndHicolorLast)
{
    const test_support::IconThemeFolder theme;
    const std::filesystem::path icons = theme.Theme().parent_path();
    // Two more themes are made beside the test theme: Plain inherits Base, and Base inherits
    // hicolor. Each has a single 16-pixel directory.
    for (const auto& [name, inherits] : {std::pair{"Plain", "Base"}, std::pair{"Base", "hicolor"}}) {
        std::filesystem::create_directories(icons / name / "test-16");
        std::ofstream(icons / name / "index.theme") << "[Icon Theme]\nInherits=" << inherits
                                                    << "\nDirectories=test-16\n\n[test-16]\nSize=16\n";
    }
    EXPECT_EQ(platform::IconThemeChain("Plain"), (std::vector<std::string>{"Plain", "Base", "hicolor"}));
    theme.AddPng("test-16", "folder", 16, RGB(1, 2, 3));
    // The icon ends up both in the test theme and in Base. Only Base lies on Plain's chain, so the
    // lookup must find Base's copy.
    std::filesystem::copy_file(theme.Theme() / "test-16/folder.png", icons / "Base/test-16/folder.png");
    // No inode-directory file exists anywhere, so the search has to fall through to the second
    // name, folder.
    const auto found = platform::FindThemeIcon({"inode-directory", "folder"}, 16, platform::IconThemeChain("Plain"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (icons / "Base/test-16/folder.png").string());
}

}  // namespace
