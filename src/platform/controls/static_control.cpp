/*
 * Implements the Static class. Its message handling keeps an SS_ICON control's icon in step with
 * its text or with STM_SETICON, and painting picks one drawing by the style's type bits. An icon
 * comes from the installed loader first and the layer's own resources second; setting one resizes
 * the control to fit it and repaints it.
 */
#include "platform/controls/static_control.h"

#include "platform/controls/control_drawing.h"
#include "platform/controls/control_messages.h"
#include "platform/core/desktop.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/font.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/system_colors.h"

#include <charconv>
#include <optional>

namespace platform {
namespace {

// Shared by every Static; while it is null, only LoadIconResource is asked.
IconResourceLoader g_iconLoader = nullptr;

// "#123" names resource 123; anything else names none.
std::optional<int> ResourceIdOfText(const std::string& text)
{
    if (text.size() < 2 || text[0] != '#') {
        return std::nullopt;
    }
    int id = 0;
    const char* end = text.data() + text.size();
    const auto [parsed, error] = std::from_chars(text.data() + 1, end, id);
    // Rejects "#12a" because parsing stops before the end, rejects "#-5" because it is negative,
    // and rejects "#+5" because from_chars takes no plus sign. A lone "#" already failed the size
    // check.
    if (error != std::errc() || parsed != end || id < 0) {
        return std::nullopt;
    }
    return id;
}

}  // namespace

void SetIconResourceLoader(IconResourceLoader loader) { g_iconLoader = loader; }

LRESULT StaticControl::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        // Only SS_ICON controls treat their text as a resource name. WM_CREATE returns 0 here
        // without reaching Control.
        if (Kind() == SS_ICON) {
            LoadIconFromText();
        }
        return 0;
    case WM_SETTEXT: {
        // The base stores the new text first, so LoadIconFromText reads the new value. A text that
        // names no resource leaves the current icon in place.
        const LRESULT result = Control::OnMessage(message, wParam, lParam);
        if (Kind() == SS_ICON) {
            LoadIconFromText();
        }
        return result;
    }
    case STM_SETICON:
        return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(wParam)));
    case STM_GETICON:
        return reinterpret_cast<LRESULT>(m_icon);
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void StaticControl::Notify(UINT code)
{
    // Clicks are reported only with SS_NOTIFY and only while the control is enabled.
    if ((Style() & SS_NOTIFY) != 0 && IsEnabled()) {
        NotifyParentCommand(*this, code);
    }
}

void StaticControl::LoadIconFromText()
{
    const std::optional<int> id = ResourceIdOfText(Text());
    if (!id) {
        return;
    }
    // The installed loader is asked first. If there is none, or it returns null, the layer's own
    // resource is tried; if both miss, the old icon stays.
    HICON icon = g_iconLoader != nullptr ? g_iconLoader(*id) : nullptr;
    if (icon == nullptr) {
        icon = LoadIconResource(*id);
    }
    if (icon != nullptr) {
        SetIcon(icon);
    }
}

HICON StaticControl::SetIcon(HICON icon)
{
    const HICON previous = m_icon;
    m_icon = icon;
    Desktop& desktop = GetDesktop();
    // Without SS_CENTERIMAGE, a child control takes the icon's size plus its border insets and
    // keeps its top-left (SWP_NOMOVE). For example, insets of 1 on each side make it kIconSize + 2
    // wide. A null icon or a top-level static keeps its size.
    if (icon != nullptr && (Style() & SS_CENTERIMAGE) == 0 && !IsTopLevel()) {
        const RECT insets = NonClientInsets();
        const RECT& rect = WindowRect();
        desktop.States().SetWindowRect(Handle(),
                              {rect.left, rect.top, rect.left + kIconSize + insets.left + insets.right,
                               rect.top + kIconSize + insets.top + insets.bottom},
                              SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    desktop.Painting().InvalidateRect(Handle(), nullptr, true);
    return previous;
}

void StaticControl::OnPaint(HDC dc, const RECT&)
{
    RECT client = ClientRect();
    // Kind holds only the style's type bits, so flags such as SS_NOTIFY do not change the choice.
    // Any kind without a case, including SS_LEFT, SS_CENTER, SS_RIGHT and SS_LEFTNOWORDWRAP, is
    // drawn as text.
    switch (Kind()) {
    case SS_ICON:
        PaintIcon(dc, client);
        break;
    case SS_BLACKRECT:
        FillSolidRect(dc, client, GetSysColor(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYRECT:
        FillSolidRect(dc, client, GetSysColor(COLOR_BTNSHADOW));
        break;
    case SS_WHITERECT:
        FillSolidRect(dc, client, GetSysColor(COLOR_WINDOW));
        break;
    case SS_BLACKFRAME:
        FrameSolidRect(dc, client, GetSysColor(COLOR_WINDOWFRAME));
        break;
    case SS_GRAYFRAME:
        FrameSolidRect(dc, client, GetSysColor(COLOR_BTNSHADOW));
        break;
    case SS_WHITEFRAME:
        FrameSolidRect(dc, client, GetSysColor(COLOR_WINDOW));
        break;
    case SS_ETCHEDHORZ:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_TOP);
        break;
    case SS_ETCHEDVERT:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_LEFT);
        break;
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &client, EDGE_ETCHED, BF_RECT);
        break;
    default:
        PaintText(dc, client);
        break;
    }
}

void StaticControl::PaintText(HDC dc, RECT client)
{
    // The face is filled before the empty-text return, so clearing the text also wipes the old
    // label.
    FillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
    if (Text().empty()) {
        return;
    }
    UINT format = DT_LEFT | DT_WORDBREAK;
    switch (Kind()) {
    case SS_CENTER:
        format = DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format = DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_LEFTNOWORDWRAP:
        format = DT_LEFT;
        break;
    default:
        break;
    }
    // SS_CENTERIMAGE overrides wrapping: SS_CENTER with it becomes DT_CENTER | DT_SINGLELINE |
    // DT_VCENTER.
    if ((Style() & SS_CENTERIMAGE) != 0) {
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    }
    if ((Style() & SS_NOPREFIX) != 0) {
        format |= DT_NOPREFIX;
    }
    SelectFont(dc, Font() != nullptr ? Font() : DefaultGuiFont());
    // Transparent, so the glyphs sit on the face colour filled above.
    SetBkMode(dc, TRANSPARENT);
    DrawLabelText(dc, Text(), client, format, IsEnabled(), GetSysColor(COLOR_WINDOWTEXT));
}

void StaticControl::PaintIcon(HDC dc, RECT client)
{
    FillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
    if (m_icon == nullptr) {
        return;
    }
    int left = 0;
    int top = 0;
    // Without the flag, the icon sits at the origin, which fits because SetIcon sized the control
    // to the icon. A client 8 pixels wider than kIconSize centres it at 4; a smaller client gives
    // a negative offset.
    if ((Style() & SS_CENTERIMAGE) != 0) {
        left = (client.Width() - kIconSize) / 2;
        top = (client.Height() - kIconSize) / 2;
    }
    DrawIconEx(dc, left, top, m_icon, kIconSize, kIconSize);
}

}  // namespace platform
