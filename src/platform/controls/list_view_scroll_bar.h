// The list view's scroll bars: a child window with two arrow buttons, a track and a
// thumb in the classic look. It owns no position of its own meaning: the parent sets the
// range, the page and the position, and the bar reports what the user does as
// WM_VSCROLL / WM_HSCROLL (SB_LINEUP, SB_PAGEDOWN, SB_THUMBTRACK ...) with its own handle.
// Holding an arrow or the track repeats on a timer; dragging the thumb tracks the pointer.
//
// The bars are windows of their own, not part of the list's client area, so that a
// program which filters the list's mouse presses (as a subclass of the list may) never
// swallows a press meant for a scroll bar.
#pragma once

#include "platform/controls/scroll_bar_geometry.h"
#include "platform/controls/control.h"

namespace platform {

// Scroll request codes (the low word of WM_VSCROLL / WM_HSCROLL's wParam).
inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINELEFT = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_LINERIGHT = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGELEFT = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_PAGERIGHT = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_LEFT = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_RIGHT = 7;
inline constexpr UINT SB_ENDSCROLL = 8;

enum class ScrollBarOrientation { Horizontal, Vertical };

class ListViewScrollBar final : public Control {
public:
    explicit ListViewScrollBar(ScrollBarOrientation orientation) : m_orientation(orientation) {}
    [[nodiscard]] const char* ClassName() const override { return "ScrollBar"; }

    // Positions run from 0 to maximum - page (inclusive); the thumb shows page / maximum of
    // the track. Values out of range are brought into it.
    void SetScrollInfo(int maximum, int page, int position);
    [[nodiscard]] int Position() const { return m_position; }
    [[nodiscard]] int Maximum() const { return m_maximum; }
    [[nodiscard]] int Page() const { return m_page; }
    // The position the thumb is being dragged to (equal to Position() when not dragging).
    [[nodiscard]] int TrackPosition() const { return m_dragging ? m_trackPosition : m_position; }

    // The parts, in the bar's client coordinates (for painting, hit testing and tests).
    enum class Part { None, LineUp, PageUp, Thumb, PageDown, LineDown };
    [[nodiscard]] RECT PartRect(Part part) const;
    [[nodiscard]] Part PartAt(POINT point) const;

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    [[nodiscard]] ScrollBarGeometry Measure() const;
    [[nodiscard]] RECT AlongRect(int start, int end) const;
    [[nodiscard]] int PositionForThumbStart(int thumbStart) const;

    void OnPaint(HDC dc, const RECT& dirty) override;
    void PaintArrow(HDC dc, Part part);
    void OnLeftButtonDown(POINT point, MouseKeys keys) override;
    void OnLeftButtonDoubleClick(POINT point, MouseKeys keys) override { OnLeftButtonDown(point, keys); }
    void OnMouseMove(POINT point, MouseKeys keys) override;
    void OnLeftButtonUp(POINT point, MouseKeys keys) override;
    void OnCaptureLost() override { EndInteraction(true); }
    void OnTimer();
    void EndInteraction(bool notifyEnd);
    void SendScroll(UINT code, int position);

    ScrollBarOrientation m_orientation;
    int m_maximum = 0;
    int m_page = 0;
    int m_position = 0;

    Part m_pressed = Part::None;  // the part held down (arrows and track repeat)
    bool m_pressedInside = false; // the pointer is still over the held part
    bool m_dragging = false;
    int m_dragOffset = 0;         // pointer position minus thumb start when the drag began
    int m_trackPosition = 0;
    POINT m_lastPointer;
};

}  // namespace platform
