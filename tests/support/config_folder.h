// A temporary configuration folder as the program sees it through XDG_CONFIG_HOME: the
// vendor folder with the hotkey file and the settings file in it. The folder is only made;
// ConfigHomeOverride (config_home.h) or a child's environment points the program at it.
#pragma once

#include "support/temporary_folder.h"

#include <filesystem>
#include <string>

namespace test_support {

class ConfigFolder {
public:
    ConfigFolder() : m_root("quillet-config")
    {
        if (m_root.Created()) {
            std::filesystem::create_directories(ConfigHome());
        }
    }

    [[nodiscard]] bool Created() const { return m_root.Created(); }
    // The temporary folder itself; ConfigHome() is one level below, so files that are not the
    // program's (a log, say) can sit beside it.
    [[nodiscard]] const std::filesystem::path& Root() const { return m_root.Path(); }
    [[nodiscard]] std::filesystem::path ConfigHome() const { return Root() / "config"; }
    [[nodiscard]] std::filesystem::path Vendor() const { return ConfigHome() / "Orvantic"; }
    [[nodiscard]] std::filesystem::path HotkeyFile() const { return Vendor() / "Quillet.ini"; }
    [[nodiscard]] std::filesystem::path SettingsFile() const { return Vendor() / "Quillet!.conf"; }

    void WriteHotkeyFile(const std::string& text) const { WriteText(HotkeyFile(), text); }
    void WriteSettings(const std::string& text) const { WriteText(SettingsFile(), text); }
    [[nodiscard]] std::string ReadHotkeyFile() const { return ReadText(HotkeyFile()); }
    [[nodiscard]] std::string ReadSettings() const { return ReadText(SettingsFile()); }

private:
    TemporaryFolder m_root;
};

}  // namespace test_support
