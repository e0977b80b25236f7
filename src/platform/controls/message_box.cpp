/*
 * Builds and runs the standard message box. MessageBoxA fills a small dialog template and runs it
 * modally with a MessageBoxDialog whose HookedWindowProc sees the dialog's messages. The
 * constructor fixes the buttons and the default button from the type flags. On WM_INITDIALOG,
 * Build measures the text, resizes and centres the dialog and creates the icon, text and button
 * children. On the first activation the default button gets the focus, and each WM_COMMAND is
 * turned into a result by ResultOfCommand, which ends the dialog.
 */
#include "platform/controls/message_box.h"

#include "platform/controls/menu.h"
#include "platform/protocol/button_protocol.h"
#include "platform/protocol/static_protocol.h"
#include "platform/core/desktop.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/icon.h"

#include <algorithm>
#include <cstdio>

namespace platform {
namespace {

constexpr int kMargin = 11;
constexpr int kIconTextGap = 12;
constexpr int kTextLeftWithoutIcon = 15;
constexpr int kTextButtonGap = 14;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kButtonGap = 6;
constexpr int kMaximumTextWidth = 420;
constexpr int kCaptionAllowance = 50;  // the frame's icon and close box beside the title

// Types without a recognised icon get none; the text then starts at kTextLeftWithoutIcon and no
// icon control is made.
HICON IconOfType(UINT type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONERROR:
        return LoadStandardIcon(StandardIcon::Error);
    case MB_ICONQUESTION:
        return LoadStandardIcon(StandardIcon::Question);
    case MB_ICONEXCLAMATION:
        return LoadStandardIcon(StandardIcon::Warning);
    case MB_ICONINFORMATION:
        return LoadStandardIcon(StandardIcon::Information);
    default:
        return nullptr;
    }
}

// Measures on a 1x1 scratch bitmap, wrapping at maximumWidth. The width is capped at that maximum,
// and the height is at least one line, so even empty text gets a row.
SIZE MeasureWrapped(HFONT font, const std::string& text, int maximumWidth)
{
    Bitmap scratch(1, 1);
    DeviceContext dc(scratch);
    SelectFont(&dc, font);
    RECT rect{0, 0, maximumWidth, 0};
    DrawTextA(&dc, text, &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_LEFT);
    return {std::min(rect.Width(), static_cast<LONG>(maximumWidth)), std::max(rect.Height(), font->LineHeight())};
}

HWND CreateChild(Desktop& desktop, Window& dialog, const char* className, const std::string& text, DWORD style,
                 int id, RECT rect)
{
    CreateParams params;
    params.className = className;
    params.text = text;
    // Every control is a visible child of the dialog and uses the dialog's font.
    params.style = style | WS_CHILD | WS_VISIBLE;
    params.rect = rect;
    params.parent = dialog.Handle();
    params.controlId = id;
    params.font = dialog.Font();
    return desktop.CreateWindowOfClass(params);
}

// The window a new box belongs to: the owner's top level, or, while that is disabled by a
// modal window of its own (another box, a dialog), the modal window in front, so that the
// box hands the activation back to it when it closes.
HWND ModalOwner(Desktop& desktop, HWND owner)
{
    Window* window = desktop.FromHandle(owner);
    if (window == nullptr) {
        return nullptr;
    }
    Window* top = &window->TopLevel();
    // Follows disabled top levels to the visible dialog each one owns, for at most 64 steps. When
    // several dialogs qualify, the last one listed in TopLevels is taken.
    for (std::size_t depth = 0; depth < 64 && !top->IsEnabled(); ++depth) {
        Window* front = nullptr;
        for (Window* candidate : desktop.Tree().TopLevels()) {
            if (candidate->Owner() == top && candidate->IsVisible() && candidate->IsDialog()) {
                front = candidate;
            }
        }
        if (front == nullptr) {
            break;
        }
        top = front;
    }
    return top->Handle();
}

}  // namespace

MessageBoxDialog::MessageBoxDialog(std::string text, UINT type) : m_text(std::move(text)), m_type(type)
{
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        m_buttons = {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        break;
    case MB_ABORTRETRYIGNORE:
        m_buttons = {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        break;
    case MB_YESNOCANCEL:
        m_buttons = {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        break;
    case MB_YESNO:
        m_buttons = {{IDYES, "&Yes"}, {IDNO, "&No"}};
        break;
    case MB_RETRYCANCEL:
        m_buttons = {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
        break;
    default:
        // An unknown button type clears the type bits, so later checks treat the box as a plain
        // MB_OK.
        m_type &= ~MB_TYPEMASK;
        m_buttons = {{IDOK, "OK"}};
        break;
    }
    // MB_DEFBUTTON2 gives index 1 and MB_DEFBUTTON3 gives 2. An index past the last button falls
    // back to 0: MB_YESNO with MB_DEFBUTTON3 gives 2, which is not below 2 buttons, so Yes is the
    // default.
    const std::size_t requested = (type & MB_DEFMASK) == MB_DEFBUTTON3 ? 2 : (type & MB_DEFMASK) == MB_DEFBUTTON2 ? 1 : 0;
    m_defaultIndex = requested < m_buttons.size() ? requested : 0;
}

bool MessageBoxDialog::HasButton(int id) const
{
    return std::any_of(m_buttons.begin(), m_buttons.end(), [id](const ButtonSpec& button) { return button.id == id; });
}

int MessageBoxDialog::ResultOfCommand(int id) const
{
    if (HasButton(id)) {
        return id;
    }
    // Escape and the close box: a lone OK answers OK; a box without Cancel ignores them.
    if (id == IDCANCEL && (m_type & MB_TYPEMASK) == MB_OK) {
        return IDOK;
    }
    return 0;
}

LRESULT MessageBoxDialog::HookedWindowProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        Build(window);
        // FALSE tells the dialog manager not to set its own focus; the focus goes to the default
        // button on the first activation instead.
        return FALSE;
    case WM_ACTIVATE: {
        // Default activation handling runs first, and the focus is moved to the default button
        // only once, on the first activation while that button exists.
        const LRESULT result = window.CallWindowProc(message, wParam, lParam);
        Desktop& desktop = window.GetDesktop();
        if (LOWORD(wParam) != WA_INACTIVE && !m_focusPlaced && desktop.FromHandle(m_defaultButton) != nullptr) {
            m_focusPlaced = true;
            desktop.Focusing().SetFocus(m_defaultButton);
        }
        return result;
    }
    case WM_COMMAND: {
        const int result = ResultOfCommand(LOWORD(wParam));
        if (result != 0) {
            // The result ends the dialog only when the window is a DialogWindow; a 0 result leaves
            // the box open.
            if (auto* dialog = dynamic_cast<DialogWindow*>(&window)) {
                dialog->End(result);
            }
        }
        return 0;
    }
    default:
        return window.CallWindowProc(message, wParam, lParam);
    }
}

MessageBoxDialog::Layout MessageBoxDialog::Measure(const Window& dialog, bool hasIcon) const
{
    const HFONT font = dialog.Font() != nullptr ? dialog.Font() : DefaultGuiFont();
    const SIZE screen = dialog.GetDesktop().GetHost().ScreenSize();
    const RECT insets = dialog.NonClientInsets();

    // The text wraps at 420 pixels or two thirds of the screen width, whichever is smaller, but at
    // least 100: a 600-pixel screen gives min(420, 400) = 400.
    const int maximumTextWidth = std::max(100, std::min<int>(kMaximumTextWidth, screen.cx * 2 / 3));
    const SIZE measured = MeasureWrapped(font, m_text, maximumTextWidth);
    // One or two pixels of slack never change where the lines break (see MeasureWrapped).
    const int textWidth = std::min(static_cast<int>(measured.cx) + 2, maximumTextWidth);
    const int buttonCount = static_cast<int>(m_buttons.size());
    // Three buttons need 3 * 75 + 2 * 6 = 237 pixels.
    const int buttonsWidth = buttonCount * kButtonWidth + (buttonCount - 1) * kButtonGap;
    const int iconBottom = hasIcon ? kMargin + kIconSize : 0;
    const int textLeft = hasIcon ? kMargin + kIconSize + kIconTextGap : kTextLeftWithoutIcon;

    // A text taller than the screen is cut so that the buttons stay reachable.
    const int fixedHeight = kMargin + kTextButtonGap + kButtonHeight + kMargin + insets.top + insets.bottom;
    // The text height runs from one line up to the screen height left after the margins, gap,
    // buttons and frame.
    const int textHeight = std::max<int>(font->LineHeight(), std::min<int>(measured.cy, screen.cy - fixedHeight));
    int textTop = kMargin;
    // Text shorter than the icon is centred against it vertically.
    if (hasIcon && textHeight < kIconSize) {
        textTop = kMargin + (kIconSize - textHeight) / 2;
    }
    Layout layout;
    layout.text = {textLeft, textTop, textLeft + textWidth, textTop + textHeight};
    // The buttons start below whichever of the icon and the text ends lower.
    layout.buttonsTop = std::max(iconBottom, textTop + textHeight) + kTextButtonGap;
    const int captionWidth = MeasureText(DefaultGuiBoldFont(), dialog.Text()).cx + kCaptionAllowance;
    // The box is as wide as the widest of the text with its margins, the button row with its
    // margins and the caption. It is then capped at the screen width less the frame, but never
    // narrower than the button row.
    const int widest = std::max({textLeft + textWidth + kMargin, buttonsWidth + 2 * kMargin, captionWidth});
    layout.clientWidth =
        std::min<int>(widest, std::max<int>(buttonsWidth + 2 * kMargin, screen.cx - insets.left - insets.right));
    layout.clientHeight = layout.buttonsTop + kButtonHeight + kMargin;
    layout.buttonsLeft = (layout.clientWidth - buttonsWidth) / 2;
    return layout;
}

void MessageBoxDialog::Build(Window& dialog)
{
    Desktop& desktop = dialog.GetDesktop();
    const SIZE screen = desktop.GetHost().ScreenSize();
    const RECT insets = dialog.NonClientInsets();
    const HICON icon = IconOfType(m_type);
    const Layout layout = Measure(dialog, icon != nullptr);

    const int outerWidth = layout.clientWidth + insets.left + insets.right;
    const int outerHeight = layout.clientHeight + insets.top + insets.bottom;
    // The outer rectangle is centred on the screen; a box larger than the screen is pinned to the
    // top-left corner.
    const int left = std::max(0, (static_cast<int>(screen.cx) - outerWidth) / 2);
    const int top = std::max(0, (static_cast<int>(screen.cy) - outerHeight) / 2);
    desktop.States().SetWindowRect(dialog.Handle(), {left, top, left + outerWidth, top + outerHeight},
                          SWP_NOZORDER | SWP_NOACTIVATE);

    if (icon != nullptr) {
        const HWND iconControl = CreateChild(desktop, dialog, "Static", "", SS_ICON, IDC_STATIC,
                                             {kMargin, kMargin, kMargin + kIconSize, kMargin + kIconSize});
        desktop.SendMessage(iconControl, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
    }
    CreateChild(desktop, dialog, "Static", m_text, SS_LEFT | SS_NOPREFIX, IDC_STATIC, layout.text);
    CreateButtons(dialog, layout);
    if (!HasButton(IDCANCEL) && (m_type & MB_TYPEMASK) != MB_OK) {
        // Closing would answer nothing the caller asked for.
        EnableMenuItem(GetSystemMenu(dialog.Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    }
}

void MessageBoxDialog::CreateButtons(Window& dialog, const Layout& layout)
{
    Desktop& desktop = dialog.GetDesktop();
    const int buttonsTop = layout.buttonsTop;
    int buttonLeft = layout.buttonsLeft;
    for (std::size_t index = 0; index < m_buttons.size(); ++index) {
        // Every button is a tab stop, and the first one starts the group.
        const DWORD style = BS_PUSHBUTTON | WS_TABSTOP | (index == 0 ? WS_GROUP : 0);
        const HWND button = CreateChild(desktop, dialog, "Button", m_buttons[index].label, style, m_buttons[index].id,
                                        {buttonLeft, buttonsTop, buttonLeft + kButtonWidth, buttonsTop + kButtonHeight});
        if (index == m_defaultIndex) {
            m_defaultButton = button;
        }
        buttonLeft += kButtonWidth + kButtonGap;
    }
    // DM_SETDEFID tells the dialog which button id is the default.
    desktop.SendMessage(dialog.Handle(), DM_SETDEFID, static_cast<WPARAM>(m_buttons[m_defaultIndex].id), 0);
}

}  // namespace platform

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type)
{
    platform::Desktop* desktop = platform::Desktop::CurrentOrNull();
    if (desktop == nullptr) {
        return 0;
    }
    // A null caption becomes "Error" and null text becomes empty.
    const std::string title = caption != nullptr ? caption : "Error";
    const std::string body = text != nullptr ? text : "";
    if (desktop->SessionEnding()) {
        // No one is left to answer a box: what it says goes where it can still be read.
        std::fprintf(stderr, "%s: %s\n", title.c_str(), body.c_str());
        return 0;
    }
    platform::DialogTemplate box;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    // A placeholder size only; Build resizes the dialog to its content on WM_INITDIALOG.
    box.cx = 100;
    box.cy = 40;
    box.title = title;
    platform::MessageBoxDialog dialog(body, type);
    desktop->GetHost().MessageBoxShown(title, body, type);
    // The box is owned by the window ModalOwner finds, and a negative result from the modal run is
    // reported as 0.
    const std::intptr_t result = platform::RunModalDialog(*desktop, box, platform::ModalOwner(*desktop, owner), &dialog, 0);
    return result < 0 ? 0 : static_cast<int>(result);
}
