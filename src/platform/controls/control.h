// The base of every control window: it cracks the input messages (painting, mouse, keys,
// focus) once and calls one typed handler for each, so that a control's WindowProc is left
// with its own protocol messages only.
//
// Writing a new control: derive from Control, override the handlers for the input it reacts
// to, and override OnMessage for the messages it defines itself (one line per message,
// calling a member function), passing everything else to Control::OnMessage. A handler
// that is not overridden gives the default window handling; an override that wants the
// default handling as well calls the base handler (Control::OnKeyDown(key, flags)).
// Painting happens in OnPaint, between BeginPaint and EndPaint, only when there are pixels.
#pragma once

#include "platform/base/key_flags.h"
#include "platform/core/messages.h"
#include "platform/core/window.h"

namespace platform {

// The buttons and modifier keys that a mouse message says are held.
struct MouseKeys {
    bool left = false;
    bool right = false;
    bool shift = false;
    bool control = false;

    static constexpr MouseKeys FromWParam(WPARAM bits)
    {
        return {(bits & MK_LBUTTON) != 0, (bits & MK_RBUTTON) != 0, (bits & MK_SHIFT) != 0,
                (bits & MK_CONTROL) != 0};
    }
    [[nodiscard]] constexpr WPARAM ToWParam() const
    {
        return (left ? MK_LBUTTON : 0) | (right ? MK_RBUTTON : 0) | (shift ? MK_SHIFT : 0) |
               (control ? MK_CONTROL : 0);
    }
};

// The WPARAM of a WM_MOUSEWHEEL, for a control that passes the wheel on to another window.
constexpr WPARAM MouseWheelWParam(int delta, MouseKeys keys)
{
    return MAKEWPARAM(static_cast<WORD>(keys.ToWParam()), static_cast<WORD>(static_cast<std::int16_t>(delta)));
}

class Control : public Window {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) final;

    // Every message that is not input: the control's own protocol.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);

    virtual void OnPaint(HDC dc, const RECT& dirty);

    // Points are in client coordinates.
    virtual void OnLeftButtonDown(POINT point, MouseKeys keys);
    virtual void OnLeftButtonUp(POINT point, MouseKeys keys);
    virtual void OnLeftButtonDoubleClick(POINT point, MouseKeys keys);
    virtual void OnRightButtonDown(POINT point, MouseKeys keys);
    virtual void OnRightButtonUp(POINT point, MouseKeys keys);
    virtual void OnRightButtonDoubleClick(POINT point, MouseKeys keys);
    virtual void OnMouseMove(POINT point, MouseKeys keys);
    // `delta` is in wheel units (120 a notch, positive away from the user); the point is on
    // the screen.
    virtual void OnMouseWheel(int delta, POINT screenPoint, MouseKeys keys);
    // The mouse capture went elsewhere (or was released).
    virtual void OnCaptureLost();

    // The system variants arrive while Alt is held (and for F10).
    virtual void OnKeyDown(UINT virtualKey, KeyFlags flags);
    virtual void OnKeyUp(UINT virtualKey, KeyFlags flags);
    virtual void OnSystemKeyDown(UINT virtualKey, KeyFlags flags);
    virtual void OnSystemKeyUp(UINT virtualKey, KeyFlags flags);
    virtual void OnChar(char32_t character, KeyFlags flags);
    virtual void OnSystemChar(char32_t character, KeyFlags flags);

    virtual void OnSetFocus(HWND previous);
    virtual void OnKillFocus(HWND next);

    // The default window handling of a message.
    LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return Window::WindowProc(message, wParam, lParam);
    }

private:
    bool DispatchMouse(UINT message, WPARAM wParam, LPARAM lParam);
    bool DispatchKey(UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace platform
