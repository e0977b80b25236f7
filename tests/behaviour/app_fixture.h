// The program on the headless host, for behaviour tests: a temporary configuration folder,
// a virtual screen with one desktop, the program's resources, and the application object.
// A test queues steps (they run when the program's loop waits for input, so a step can act
// inside any dialog), then runs the application; the run returns when the main window has
// closed. A test that forgets to close it fails with HeadlessStall instead of hanging.
#pragma once

#include "app/hotkey_app.h"
#include "hotkey/hotkey_dialog.h"
#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"
#include "platform/host/headless/headless_host.h"
#include "platform/profile/private_profile.h"
#include "platform/profile/profile_cache.h"
#include "res/resources.h"
#include "shell/main_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace behaviour {

class TemporaryConfigFolder {
public:
    TemporaryConfigFolder()
    {
        if (const char* previous = std::getenv("XDG_CONFIG_HOME")) {
            m_previous = previous;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "quillet-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
        ::setenv("XDG_CONFIG_HOME", m_path.c_str(), 1);
        platform::ProfileCache::Instance().DiscardAll();
    }
    ~TemporaryConfigFolder()
    {
        platform::ProfileCache::Instance().DiscardAll();
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_path, ignored);
        if (m_previous) {
            ::setenv("XDG_CONFIG_HOME", m_previous->c_str(), 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
    }
    TemporaryConfigFolder(const TemporaryConfigFolder&) = delete;
    TemporaryConfigFolder& operator=(const TemporaryConfigFolder&) = delete;

    [[nodiscard]] std::filesystem::path Vendor() const { return std::filesystem::path(m_path) / "Orvantic"; }
    [[nodiscard]] std::filesystem::path HotkeyFile() const { return Vendor() / "Quillet.ini"; }
    [[nodiscard]] std::filesystem::path SettingsFile() const { return Vendor() / "Quillet!.conf"; }

    void WriteHotkeyFile(const std::string& text) const { Write(HotkeyFile(), text); }
    void WriteSettings(const std::string& text) const { Write(SettingsFile(), text); }
    [[nodiscard]] std::string ReadHotkeyFile() const { return Read(HotkeyFile()); }
    [[nodiscard]] std::string ReadSettings() const { return Read(SettingsFile()); }

    static void Write(const std::filesystem::path& path, const std::string& text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::string m_path;
    std::optional<std::string> m_previous;
};

// The resources are in place before the application object takes its name from them.
struct ProgramResources {
    ProgramResources() { quillet::RegisterProgramResources(); }
};

class AppTest : public ::testing::Test {
protected:
    AppTest() { HotkeyDialog::nextId = 0; }

    // Queues a step that runs when the program next waits for input.
    void Step(std::function<void()> step) { host.Script(std::move(step)); }

    // Runs the application until its main window closes. Every queued step must have run by
    // then: a step left over held actions and assertions that never happened.
    void RunApp(int showCommand = SW_SHOWNORMAL)
    {
        app.m_nCmdShow = showCommand;
        app.InitInstance();
        EXPECT_EQ(host.PendingSteps(), 0U) << "scripted steps never ran: the program ended before them";
    }
    void TearDown() override
    {
        EXPECT_EQ(host.PendingSteps(), 0U) << "scripted steps never ran";
    }

    [[nodiscard]] MainWindow& Main() const { return *static_cast<MainWindow*>(app.m_pMainWnd); }
    [[nodiscard]] HWND MainHandle() const { return Main().m_hWnd; }
    [[nodiscard]] platform::Window& MainPlatformWindow() const { return *desktop.FromHandle(MainHandle()); }
    [[nodiscard]] platform::SurfaceId MainSurface() const { return MainPlatformWindow().Surface(); }

    // Clicks a point of a control, in the control's client coordinates.
    void ClickIn(HWND control, POINT point, platform::MouseButton button = platform::MouseButton::Left)
    {
        platform::Window* window = desktop.FromHandle(control);
        const POINT origin = window->ClientOriginInTopLevel();
        host.Click(window->TopLevel().Surface(), {origin.x + point.x, origin.y + point.y}, button);
    }
    void ClickControl(HWND control)
    {
        const RECT client = desktop.FromHandle(control)->ClientRect();
        ClickIn(control, {client.Width() / 2, client.Height() / 2});
    }

    // The pixels of a top-level window as last painted.
    [[nodiscard]] const platform::Bitmap& PixelsOf(HWND window)
    {
        desktop.PaintPending();
        return *desktop.FromHandle(window)->TopLevel().Pixels();
    }

    // The message boxes the program has shown so far, and the one open now (by caption).
    [[nodiscard]] const std::vector<platform::ShownMessageBox>& MessageBoxes() const { return host.MessageBoxes(); }
    [[nodiscard]] HWND OpenWindow(const std::string& title) { return desktop.FindWindowByTitle(title); }

    ProgramResources resources;
    TemporaryConfigFolder config;
    platform::VirtualScreen screen;
    platform::HeadlessHost host{screen};
    platform::Desktop desktop{host};
    HotkeyApp app;
};

}  // namespace behaviour
