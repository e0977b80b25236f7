// A freedesktop icon theme made for one test: a temporary data folder put first in
// XDG_DATA_DIRS (and as XDG_DATA_HOME) while the object lives, holding a "hicolor" theme
// whose folders a test fills with icons of one colour (PNG or SVG). The system's data
// folders stay behind it for the content types; its themes cannot answer, since the test
// theme's folder names are its own and the current theme is shadowed by an empty one.
#pragma once

#include "platform/desktop/icon_theme.h"
#include "platform/gdi/bitmap.h"
#include "support/config_home.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

class IconThemeFolder {
public:
    IconThemeFolder()
    {
        const char* systemDirs = std::getenv("XDG_DATA_DIRS");
        const std::string rest = systemDirs != nullptr && *systemDirs != '\0' ? systemDirs : "/usr/local/share:/usr/share";
        ::setenv("XDG_DATA_HOME", (m_root / "home").c_str(), 1);
        ::setenv("XDG_DATA_DIRS", (m_root.Path().string() + ":" + rest).c_str(), 1);
        std::filesystem::create_directories(Theme());
        std::ofstream(Theme() / "index.theme") << "[Icon Theme]\nName=Hicolor\n"
                                                  "Directories=test-16,test-32,test-scalable\n\n"
                                                  "[test-16]\nSize=16\nType=Threshold\n\n"
                                                  "[test-32]\nSize=32\nType=Threshold\n\n"
                                                  "[test-scalable]\nSize=128\nMinSize=8\nMaxSize=512\nType=Scalable\n";
        const std::string current = platform::CurrentIconTheme();
        if (!current.empty() && current != "hicolor") {
            std::filesystem::create_directories(Theme().parent_path() / current);
            std::ofstream(Theme().parent_path() / current / "index.theme") << "[Icon Theme]\nDirectories=\n";
        }
    }
    IconThemeFolder(const IconThemeFolder&) = delete;
    IconThemeFolder& operator=(const IconThemeFolder&) = delete;

    // An icon of one colour (0xRRGGBB) as folder/name.png at size x size pixels.
    void AddPng(const std::string& folder, const std::string& name, int size, COLORREF colour) const
    {
        std::filesystem::create_directories(Theme() / folder);
        platform::Bitmap bitmap(size, size);
        bitmap.Fill(colour);
        EXPECT_TRUE(bitmap.SavePng((Theme() / folder / (name + ".png")).string()));
    }
    // An icon of one colour ("#rrggbb") as folder/name.svg.
    void AddSvg(const std::string& folder, const std::string& name, const std::string& colour) const
    {
        std::filesystem::create_directories(Theme() / folder);
        std::ofstream(Theme() / folder / (name + ".svg"))
            << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
               "<rect width=\"64\" height=\"64\" fill=\""
            << colour << "\"/></svg>\n";
    }

    [[nodiscard]] std::filesystem::path Theme() const { return m_root.Path() / "icons" / "hicolor"; }

private:
    TemporaryFolder m_root{"quillet-icons"};
    SavedVariable m_savedDataHome{"XDG_DATA_HOME"};
    SavedVariable m_savedDataDirs{"XDG_DATA_DIRS"};
};

}  // namespace test_support
