/*
 * Tests static controls, all in one modeless dialog that is built fresh for each test from a
 * template with one static per style. The checks cover click notification, icon loading and
 * swapping, etched lines, text wrapping and alignment, and disabled text. Drawing is checked by
 * reading pixels from the dialog's headless surface: each control point is mapped to top-level
 * coordinates, and anything that differs from the button-face colour counts as ink. The setup
 * pumps all pending messages and clears the hook's log, so each test sees only its own traffic.
 */
#include "button_test_support.h"

#include "platform/controls/static_control.h"
#include "platform/gdi/font.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/system_colors.h"

#include <gtest/gtest.h>

namespace {

// The control ids used in the template. GetDlgItem resolves each one to its static.
constexpr int kLabel = 2001;
constexpr int kNotifying = 2002;
constexpr int kIcon = 2003;
constexpr int kEtchedLine = 2004;
constexpr int kWrapped = 2005;
constexpr int kNotWrapped = 2006;
constexpr int kRight = 2007;
constexpr int kCentred = 2008;

// The text is long enough to need several lines in a 60-unit-wide control.
const char* const kLongText = "the quick brown fox jumps over the lazy dog again and again";

platform::DialogTemplate StaticsDialog()
{
    return test_support::DialogOf(
        "Statics", 220, 160,
        {
            test_support::Control("Static", "&Name:", kLabel, 5, 5, 60, 10, SS_LEFT),
            test_support::Control("Static", "Notify me", kNotifying, 5, 20, 60, 10, SS_NOTIFY),
            test_support::Control("Static", "#100", kIcon, 180, 5, 10, 10, SS_ICON),
            test_support::Control("Static", "", kEtchedLine, 5, 35, 150, 2, SS_ETCHEDHORZ),
            test_support::Control("Static", kLongText, kWrapped, 5, 45, 60, 50, SS_LEFT),
            test_support::Control("Static", kLongText, kNotWrapped, 75, 45, 60, 50, SS_LEFTNOWORDWRAP),
            test_support::Control("Static", "right", kRight, 5, 100, 100, 10, SS_RIGHT),
            test_support::Control("Static", "centre", kCentred, 5, 115, 100, 10, SS_CENTER),
        },
        WS_POPUP | WS_CAPTION | DS_CENTER | WS_VISIBLE);
}

struct StaticTest : ::testing::Test {
    button_tests::RecordingHook hook;  // outlives the dialog, which the desktop destroys
    // It is declared after the hook, so it is destroyed first, and the dialog is gone before the
    // hook is.
    test_support::HeadlessDesktop headless;
    HWND dialog = nullptr;

    void SetUp() override
    {
        dialog = platform::CreateDialogFromTemplate(headless.desktop, StaticsDialog(), nullptr, &hook, 0);
        ASSERT_NE(dialog, nullptr);
        headless.desktop.PumpAll();
        // Creation messages are cleared, so each test's checks see only the messages it causes.
        hook.log.messages.clear();
    }

    [[nodiscard]] HWND Item(int id) const { return GetDlgItem(dialog, id); }

    // The box around every pixel of a control that is not the dialog face.
    [[nodiscard]] RECT Ink(int id) const
    {
        RECT client;
        GetClientRect(Item(id), &client);
        const platform::HeadlessSurface* surface = headless.screen.FindSurface(headless.SurfaceOf(dialog));
        // The starting box is inverted: left at the right edge and top at the bottom, with right
        // and bottom at 0. A control with no ink keeps it that way and reports empty. Each ink
        // pixel widens the box, with right and bottom exclusive, so a single pixel at (3, 4) gives
        // {3, 4, 4, 5}.
        RECT ink{client.right, client.bottom, 0, 0};
        for (LONG y = 0; y < client.bottom; ++y) {
            for (LONG x = 0; x < client.right; ++x) {
                // Each control pixel is mapped into the dialog surface, which holds every pixel
                // the controls draw.
                const POINT inTop = headless.PointIn(Item(id), {x, y});
                if (surface->pixels->PixelAt(inTop.x, inTop.y) != GetSysColor(COLOR_BTNFACE)) {
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
                }
            }
        }
        return ink;
    }
};

TEST_F(StaticTest, ClicksReachNobodyUnlessTheStaticAsksToNotify)
{
    // The plain label neither notifies the dialog nor takes focus when clicked.
    headless.ClickControl(Item(kLabel));
    headless.desktop.PumpAll();
    EXPECT_TRUE(hook.log.Commands().empty());
    EXPECT_NE(GetFocus(), Item(kLabel));

    headless.ClickControl(Item(kNotifying));
    headless.desktop.PumpAll();
    // Only the SS_NOTIFY static sends WM_COMMAND, with STN_CLICKED as the notification code.
    EXPECT_EQ(hook.log.Commands(), (std::vector<std::pair<int, int>>{{kNotifying, STN_CLICKED}}));
    EXPECT_EQ(SendMessageA(Item(kLabel), WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

TEST_F(StaticTest, AnIconStaticShowsTheResourceItsTextNamesAtIconSize)
{
    const HICON icon = reinterpret_cast<HICON>(SendMessageA(Item(kIcon), STM_GETICON, 0, 0));
    EXPECT_EQ(icon, platform::LoadIconResource(platform::kApplicationIconResource));
    RECT client;
    GetClientRect(Item(kIcon), &client);
    // The control is resized to the icon's size, whatever width and height the template gives it.
    EXPECT_EQ(client, (RECT{0, 0, platform::kIconSize, platform::kIconSize}));
    EXPECT_FALSE(Ink(kIcon).IsEmpty());

    const HICON question = platform::LoadStandardIcon(platform::StandardIcon::Question);
    // STM_SETICON returns the icon it replaces.
    EXPECT_EQ(SendMessageA(Item(kIcon), STM_SETICON, reinterpret_cast<WPARAM>(question), 0),
              reinterpret_cast<LRESULT>(icon));
    EXPECT_EQ(SendMessageA(Item(kIcon), STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(question));
}

TEST_F(StaticTest, AnEtchedLineIsAShadowAboveALight)
{
    const platform::HeadlessSurface* surface = headless.screen.FindSurface(headless.SurfaceOf(dialog));
    // The etched line's top row is drawn in the shadow colour and the row below it in the
    // highlight colour.
    const POINT top = headless.PointIn(Item(kEtchedLine), {20, 0});
    EXPECT_EQ(surface->pixels->PixelAt(top.x, top.y), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(surface->pixels->PixelAt(top.x, top.y + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(StaticTest, TextWrapsAndAlignsInsideItsRectangle)
{
    const int lineHeight = platform::DefaultGuiFont()->LineHeight();
    // With several lines of text, the inked height must exceed two line heights.
    EXPECT_GT(Ink(kWrapped).Height(), 2 * lineHeight) << "a long text wraps over several lines";
    EXPECT_LE(Ink(kNotWrapped).Height(), lineHeight) << "SS_LEFTNOWORDWRAP keeps one line";

    RECT client;
    GetClientRect(Item(kRight), &client);
    const RECT right = Ink(kRight);
    const RECT centred = Ink(kCentred);
    // The right-aligned text ends within 2 pixels of the right edge and begins in the right half.
    // Centred text has equal margins, within 3 pixels.
    EXPECT_GE(right.right, client.right - 2);
    EXPECT_GT(right.left, client.right / 2);
    EXPECT_NEAR(centred.left, client.right - centred.right, 3);
}

TEST_F(StaticTest, DisabledTextIsEtchedGrey)
{
    EnableWindow(Item(kLabel), FALSE);
    headless.desktop.PumpAll();
    const platform::HeadlessSurface* surface = headless.screen.FindSurface(headless.SurfaceOf(dialog));
    RECT client;
    GetClientRect(Item(kLabel), &client);
    // Every pixel of the disabled label is counted. Drawn etched grey, it has some white highlight
    // and no black at all.
    int white = 0;
    int black = 0;
    for (LONG y = 0; y < client.bottom; ++y) {
        for (LONG x = 0; x < client.right; ++x) {
            const POINT inTop = headless.PointIn(Item(kLabel), {x, y});
            const COLORREF pixel = surface->pixels->PixelAt(inTop.x, inTop.y);
            white += pixel == RGB(255, 255, 255) ? 1 : 0;
            black += pixel == RGB(0, 0, 0) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 0);
    EXPECT_EQ(black, 0);
}

}  // namespace
