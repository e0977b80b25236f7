/*
 * Turns raw window messages into typed calls. WindowProc handles painting, focus and capture
 * changes itself, then tries the mouse dispatcher and then the key dispatcher, and gives every
 * other message to OnMessage. Each default handler rebuilds the message's parameters from its
 * typed form and passes the message to DefaultHandling.
 */
#include "platform/controls/control.h"

#include "platform/controls/paint_scope.h"

namespace platform {
namespace {

// GET_X_LPARAM and GET_Y_LPARAM read signed 16-bit values, so a point to the left of or above the
// window keeps its negative coordinate.
POINT PointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

LPARAM LParamOf(POINT point) { return MAKEPOINTLPARAM(point.x, point.y); }

}  // namespace

LRESULT Control::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        // The scope's device context can be null, and then OnPaint is not called; 0 is returned
        // either way.
        const PaintScope painting(*this);
        if (painting.Dc() != nullptr) {
            OnPaint(painting.Dc(), painting.Paint().rcPaint);
        }
        return 0;
    }
    case WM_SETFOCUS:
        OnSetFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_KILLFOCUS:
        OnKillFocus(reinterpret_cast<HWND>(wParam));
        return 0;
    case WM_CAPTURECHANGED:
        OnCaptureLost();
        return 0;
    default:
        // A message that either dispatcher takes returns 0 without reaching OnMessage.
        if (DispatchMouse(message, wParam, lParam) || DispatchKey(message, wParam, lParam)) {
            return 0;
        }
        return OnMessage(message, wParam, lParam);
    }
}

bool Control::DispatchMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    const POINT point = PointOf(lParam);
    // These are decoded for every message, though only the mouse cases use them; the wheel case
    // decodes its own keys.
    const MouseKeys keys = MouseKeys::FromWParam(wParam);
    switch (message) {
    case WM_LBUTTONDOWN:
        OnLeftButtonDown(point, keys);
        return true;
    case WM_LBUTTONUP:
        OnLeftButtonUp(point, keys);
        return true;
    case WM_LBUTTONDBLCLK:
        OnLeftButtonDoubleClick(point, keys);
        return true;
    case WM_RBUTTONDOWN:
        OnRightButtonDown(point, keys);
        return true;
    case WM_RBUTTONUP:
        OnRightButtonUp(point, keys);
        return true;
    case WM_RBUTTONDBLCLK:
        OnRightButtonDoubleClick(point, keys);
        return true;
    case WM_MOUSEMOVE:
        OnMouseMove(point, keys);
        return true;
    case WM_MOUSEWHEEL:
        // For the wheel, the high word of wParam is the signed delta and the low word holds the
        // key flags; the point in lParam is on the screen, not in the client area.
        OnMouseWheel(static_cast<std::int16_t>(HIWORD(wParam)), point, MouseKeys::FromWParam(LOWORD(wParam)));
        return true;
    default:
        return false;
    }
}

bool Control::DispatchKey(UINT message, WPARAM wParam, LPARAM lParam)
{
    const KeyFlags flags = KeyFlags::FromLParam(lParam);
    const auto key = static_cast<UINT>(wParam);
    switch (message) {
    case WM_KEYDOWN:
        OnKeyDown(key, flags);
        return true;
    case WM_KEYUP:
        OnKeyUp(key, flags);
        return true;
    case WM_SYSKEYDOWN:
        OnSystemKeyDown(key, flags);
        return true;
    case WM_SYSKEYUP:
        OnSystemKeyUp(key, flags);
        return true;
    case WM_CHAR:
        // WM_CHAR's whole wParam is passed on as the character.
        OnChar(static_cast<char32_t>(wParam), flags);
        return true;
    case WM_SYSCHAR:
        OnSystemChar(static_cast<char32_t>(wParam), flags);
        return true;
    default:
        return false;
    }
}

// A control that does not override OnMessage gives every protocol message to the default handling.
LRESULT Control::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) { return DefaultHandling(message, wParam, lParam); }

// The default handlers give each message back to the default window handling, rebuilt from
// its typed form.
void Control::OnPaint(HDC, const RECT&) {}

void Control::OnLeftButtonDown(POINT point, MouseKeys keys)
{
    // Only the four flags that MouseKeys keeps are rebuilt into wParam, so other bits of the
    // original message are not passed on.
    DefaultHandling(WM_LBUTTONDOWN, keys.ToWParam(), LParamOf(point));
}

void Control::OnLeftButtonUp(POINT point, MouseKeys keys)
{
    DefaultHandling(WM_LBUTTONUP, keys.ToWParam(), LParamOf(point));
}

void Control::OnLeftButtonDoubleClick(POINT point, MouseKeys keys)
{
    DefaultHandling(WM_LBUTTONDBLCLK, keys.ToWParam(), LParamOf(point));
}

void Control::OnRightButtonDown(POINT point, MouseKeys keys)
{
    DefaultHandling(WM_RBUTTONDOWN, keys.ToWParam(), LParamOf(point));
}

void Control::OnRightButtonUp(POINT point, MouseKeys keys)
{
    DefaultHandling(WM_RBUTTONUP, keys.ToWParam(), LParamOf(point));
}

void Control::OnRightButtonDoubleClick(POINT point, MouseKeys keys)
{
    DefaultHandling(WM_RBUTTONDBLCLK, keys.ToWParam(), LParamOf(point));
}

void Control::OnMouseMove(POINT point, MouseKeys keys) { DefaultHandling(WM_MOUSEMOVE, keys.ToWParam(), LParamOf(point)); }

void Control::OnMouseWheel(int delta, POINT screenPoint, MouseKeys keys)
{
    // MouseWheelWParam puts the delta back in the high word and the key flags in the low word.
    DefaultHandling(WM_MOUSEWHEEL, MouseWheelWParam(delta, keys), LParamOf(screenPoint));
}

// Both parameters are passed as zero.
void Control::OnCaptureLost() { DefaultHandling(WM_CAPTURECHANGED, 0, 0); }

void Control::OnKeyDown(UINT virtualKey, KeyFlags flags) { DefaultHandling(WM_KEYDOWN, virtualKey, flags.ToLParam()); }

void Control::OnKeyUp(UINT virtualKey, KeyFlags flags) { DefaultHandling(WM_KEYUP, virtualKey, flags.ToLParam()); }

void Control::OnSystemKeyDown(UINT virtualKey, KeyFlags flags)
{
    DefaultHandling(WM_SYSKEYDOWN, virtualKey, flags.ToLParam());
}

void Control::OnSystemKeyUp(UINT virtualKey, KeyFlags flags)
{
    DefaultHandling(WM_SYSKEYUP, virtualKey, flags.ToLParam());
}

void Control::OnChar(char32_t character, KeyFlags flags) { DefaultHandling(WM_CHAR, character, flags.ToLParam()); }

void Control::OnSystemChar(char32_t character, KeyFlags flags)
{
    DefaultHandling(WM_SYSCHAR, character, flags.ToLParam());
}

// The HWND goes back in wParam, where WM_SETFOCUS carries it.
void Control::OnSetFocus(HWND previous) { DefaultHandling(WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0); }

void Control::OnKillFocus(HWND next) { DefaultHandling(WM_KILLFOCUS, reinterpret_cast<WPARAM>(next), 0); }

}  // namespace platform
