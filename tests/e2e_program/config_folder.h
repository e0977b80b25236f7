// A temporary home for one run of the program: the configuration folder it gets as
// XDG_CONFIG_HOME (its hotkey file and its settings file live in Orvantic/ below it) and
// the log of its output. Everything is removed when the object goes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace program_e2e {

class ConfigFolder {
public:
    ConfigFolder();
    ~ConfigFolder();
    ConfigFolder(const ConfigFolder&) = delete;
    ConfigFolder& operator=(const ConfigFolder&) = delete;

    [[nodiscard]] bool Created() const { return !m_root.empty(); }
    [[nodiscard]] std::filesystem::path ConfigHome() const { return m_root / "config"; }
    [[nodiscard]] std::filesystem::path HotkeyFile() const { return ConfigHome() / "Orvantic" / "Quillet.ini"; }
    [[nodiscard]] std::filesystem::path SettingsFile() const { return ConfigHome() / "Orvantic" / "Quillet!.conf"; }
    [[nodiscard]] std::filesystem::path LogFile() const { return m_root / "quillet.log"; }

    void WriteHotkeyFile(const std::string& text) const;
    // The whole file; empty when it does not exist.
    [[nodiscard]] std::string ReadHotkeyFile() const { return Read(HotkeyFile()); }
    [[nodiscard]] std::string ReadSettings() const { return Read(SettingsFile()); }
    [[nodiscard]] std::string ReadLog() const { return Read(LogFile()); }

    static std::string Read(const std::filesystem::path& path);

private:
    std::filesystem::path m_root;
};

// The lines of a section of an INI text, in file order, blank lines left out; nullopt when
// the text has no such section.
std::optional<std::vector<std::string>> SectionLines(const std::string& text, const std::string& section);
// An integer entry of a section; nullopt when it is missing or not a number.
std::optional<long> IntegerEntry(const std::string& text, const std::string& section, const std::string& key);

}  // namespace program_e2e
