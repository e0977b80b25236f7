/*
 * Runs the program's own start-up against a headless host and an in-memory screen, inside a
 * temporary empty configuration folder. A scripted step paints what is pending, copies the main
 * window's bitmap through FromBitmap and presses Escape, so that InitInstance returns. A
 * HeadlessStall from the host becomes the error text.
 */
#include "headless_picture.h"

#include "app/hotkey_app.h"
#include "support/config_folder.h"
#include "support/config_home.h"
#include "hotkey/hotkey_dialog.h"
#include "platform/controls/standard_controls.h"
#include "platform/core/desktop.h"
#include "platform/base/virtual_keys.h"
#include "platform/core/window.h"
#include "platform/gdi/bitmap.h"
#include "platform/host/headless/headless_host.h"
#include "platform/profile/profile_cache.h"
#include "res/resources.h"

#include <cstdlib>

namespace program_e2e {

namespace {

// COLORREF keeps red in the low byte, so 0x00336699 (red 0x99, green 0x66, blue 0x33) becomes
// 0x996633.
Picture FromBitmap(const platform::Bitmap& bitmap)
{
    Picture picture;
    picture.width = bitmap.Width();
    picture.height = bitmap.Height();
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const COLORREF color = bitmap.PixelAt(x, y);
            picture.pixels.push_back((static_cast<std::uint32_t>(GetRValue(color)) << 16) |
                                     (static_cast<std::uint32_t>(GetGValue(color)) << 8) | GetBValue(color));
        }
    }
    return picture;
}

}  // namespace

std::optional<Picture> DrawMainWindowHeadless(std::string* error)
{
    const test_support::ConfigFolder folder;
    const test_support::ConfigHomeOverride home(folder.ConfigHome());
    quillet::RegisterProgramResources();
    // Reset so dialog ids start from zero as in a newly started process.
    HotkeyDialog::nextId = 0;

    platform::VirtualScreen screen;
    platform::HeadlessHost host(screen);
    platform::Desktop desktop(host);
    platform::RegisterStandardControls(desktop);
    HotkeyApp app;
    std::optional<Picture> picture;
    // The first step runs once start-up is over and the loop waits for input.
    host.Script([&] {
        // Pending paints are done first so the bitmap shows the finished start-up.
        desktop.Painting().PaintPending();
        if (app.m_pMainWnd != nullptr) {
            if (platform::Window* window = desktop.FromHandle(app.m_pMainWnd->m_hWnd)) {
                if (const platform::Bitmap* pixels = window->TopLevel().Pixels()) {
                    picture = FromBitmap(*pixels);
                }
            }
        }
        host.PressKey(VK_ESCAPE);
    });
    try {
        app.m_nCmdShow = SW_SHOWNORMAL;
        app.InitInstance();
    } catch (const platform::HeadlessStall& stall) {
        *error = stall.what();
        return std::nullopt;
    }
    // Reached without a picture when the main window, its platform window or its bitmap was
    // missing.
    if (!picture) {
        *error = "the main window had no picture";
    }
    return picture;
}

}  // namespace program_e2e
