/*
 * Draws a custom scroll bar and drives scrolling from it: it paints the arrows, the checkered
 * track and a raised thumb, turns mouse input into WM_VSCROLL or WM_HSCROLL messages to its
 * parent, and carries its own handle in lParam. SetScrollInfo stores the range, the page and the
 * position. Measure turns them, together with TrackPosition(), into the geometry that PartRect,
 * PartAt, hit testing and painting share. A press captures the pointer and starts either a thumb
 * drag or a pressed arrow or track part, which a timer repeats. EndInteraction resets that state
 * and sends the closing messages when the button is released.
 */
#include "platform/controls/list_view_scroll_bar.h"

#include "platform/controls/control_drawing.h"
#include "platform/core/desktop.h"
#include "platform/core/win_api.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/system_colors.h"

#include <algorithm>

namespace platform {
namespace {

constexpr std::uintptr_t kRepeatTimer = 1;
// The delay before a held part first repeats; after that, the timer runs at kRepeatInterval.
constexpr UINT kFirstRepeatDelay = 400;
constexpr UINT kRepeatInterval = 50;

}  // namespace

void ListViewScrollBar::SetScrollInfo(int maximum, int page, int position)
{
    maximum = std::max(0, maximum);
    page = std::clamp(page, 0, maximum);
    // Example: maximum 50, page 10 and position 45 give position 40, the last one at which a full
    // page still fits.
    position = std::clamp(position, 0, std::max(0, maximum - page));
    if (maximum == m_maximum && page == m_page && position == m_position) {
        return;
    }
    m_maximum = maximum;
    m_page = page;
    m_position = position;
    // Repaints only when something changed, so repeated layouts with the same values cost nothing.
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, true);
}

ScrollBarGeometry ListViewScrollBar::Measure() const
{
    const RECT client = ClientRect();
    const bool vertical = m_orientation == ScrollBarOrientation::Vertical;
    return MeasureScrollBar(vertical ? client.Height() : client.Width(), vertical ? client.Width() : client.Height(),
                            m_maximum, m_page, TrackPosition());
}

RECT ListViewScrollBar::AlongRect(int start, int end) const
{
    const RECT client = ClientRect();
    if (m_orientation == ScrollBarOrientation::Vertical) {
        return {0, start, client.right, end};
    }
    return {start, 0, end, client.bottom};
}

RECT ListViewScrollBar::PartRect(Part part) const
{
    const ScrollBarGeometry geometry = Measure();
    const int trackEnd = geometry.length - geometry.arrow;
    switch (part) {
    case Part::LineUp:
        return AlongRect(0, geometry.arrow);
    case Part::LineDown:
        return AlongRect(trackEnd, geometry.length);
    case Part::Thumb:
        // With no thumb the page parts are empty too, so clicks on the track then do nothing.
        return geometry.thumbLength > 0 ? AlongRect(geometry.thumbStart, geometry.thumbStart + geometry.thumbLength)
                                        : RECT{};
    case Part::PageUp:
        return geometry.thumbLength > 0 ? AlongRect(geometry.arrow, geometry.thumbStart) : RECT{};
    case Part::PageDown:
        return geometry.thumbLength > 0 ? AlongRect(geometry.thumbStart + geometry.thumbLength, trackEnd) : RECT{};
    case Part::None:
        break;
    }
    return {};
}

ListViewScrollBar::Part ListViewScrollBar::PartAt(POINT point) const
{
    // The arrows are tested before the thumb, so they win wherever the two overlap.
    for (const Part part : {Part::LineUp, Part::LineDown, Part::Thumb, Part::PageUp, Part::PageDown}) {
        if (PartRect(part).Contains(point)) {
            return part;
        }
    }
    return Part::None;
}

int ListViewScrollBar::PositionForThumbStart(int thumbStart) const
{
    const ScrollBarGeometry geometry = Measure();
    // travel is how many pixels the thumb can move along the track.
    const int travel = geometry.length - 2 * geometry.arrow - geometry.thumbLength;
    const int range = m_maximum - m_page;
    if (travel <= 0 || range <= 0) {
        return 0;
    }
    const int offset = std::clamp(thumbStart - geometry.arrow, 0, travel);
    // Rounded to the nearest position, so the thumb lands where the pointer put it.
    return static_cast<int>((static_cast<long long>(offset) * range + travel / 2) / travel);
}

LRESULT ListViewScrollBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        // Reports the background as erased; OnPaint fills the track and the arrows itself.
        return 1;
    case WM_TIMER:
        if (wParam == kRepeatTimer) {
            OnTimer();
        }
        return 0;
    case WM_MOUSEACTIVATE:
        return 0;
    default:
        return Control::OnMessage(message, wParam, lParam);
    }
}

void ListViewScrollBar::SendScroll(UINT code, int position)
{
    if (Parent() == nullptr) {
        return;
    }
    const UINT message = m_orientation == ScrollBarOrientation::Vertical ? WM_VSCROLL : WM_HSCROLL;
    // HIWORD carries only 16 bits, so the position is clamped to fit. The receiver can read the
    // full value from the bar named in lParam.
    const WORD wordPosition = static_cast<WORD>(std::clamp(position, 0, 0xFFFF));
    GetDesktop().SendMessage(Parent()->Handle(), message, MAKEWPARAM(static_cast<WORD>(code), wordPosition),
                             reinterpret_cast<LPARAM>(Handle()));
}

void ListViewScrollBar::OnLeftButtonDown(POINT point, MouseKeys)
{
    const Part part = PartAt(point);
    if (part == Part::None) {
        return;
    }
    Desktop& desktop = GetDesktop();
    const HWND self = Handle();
    // The capture keeps moves and the release coming here after the pointer leaves the bar.
    desktop.Input().SetCapture(self);
    m_lastPointer = point;
    if (part == Part::Thumb) {
        const ScrollBarGeometry geometry = Measure();
        const bool vertical = m_orientation == ScrollBarOrientation::Vertical;
        m_dragging = true;
        // The pointer's offset within the thumb is kept so the thumb does not jump under the
        // pointer when the drag starts.
        m_dragOffset = (vertical ? point.y : point.x) - geometry.thumbStart;
        m_trackPosition = m_position;
        return;
    }
    m_pressed = part;
    m_pressedInside = true;
    desktop.Painting().InvalidateRect(self, nullptr, false);
    // The first step is sent at once; the timer starts later repeats after the longer first delay.
    desktop.SetTimer(self, kRepeatTimer, kFirstRepeatDelay);
    const UINT code = part == Part::LineUp     ? SB_LINEUP
                      : part == Part::LineDown ? SB_LINEDOWN
                      : part == Part::PageUp   ? SB_PAGEUP
                                               : SB_PAGEDOWN;
    SendScroll(code, 0);
}

void ListViewScrollBar::OnMouseMove(POINT point, MouseKeys)
{
    m_lastPointer = point;
    if (m_dragging) {
        const bool vertical = m_orientation == ScrollBarOrientation::Vertical;
        const int position = PositionForThumbStart((vertical ? point.y : point.x) - m_dragOffset);
        // SB_THUMBTRACK is sent only when the rounded position changes, not on every pixel of
        // movement.
        if (position != m_trackPosition) {
            m_trackPosition = position;
            GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
            SendScroll(SB_THUMBTRACK, position);
        }
        return;
    }
    if (m_pressed != Part::None) {
        const bool inside = PartAt(point) == m_pressed;
        // The pressed look follows the pointer leaving and re-entering the pressed part, and a
        // repaint is made only on such a change.
        if (inside != m_pressedInside) {
            m_pressedInside = inside;
            GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
        }
    }
}

void ListViewScrollBar::OnTimer()
{
    if (m_pressed == Part::None) {
        GetDesktop().KillTimer(Handle(), kRepeatTimer);
        return;
    }
    // From the first tick on, the timer runs at the shorter repeat interval.
    GetDesktop().SetTimer(Handle(), kRepeatTimer, kRepeatInterval);
    // The track repeats only while the thumb has not yet reached the pointer.
    if (!m_pressedInside || PartAt(m_lastPointer) != m_pressed) {
        return;
    }
    const UINT code = m_pressed == Part::LineUp     ? SB_LINEUP
                      : m_pressed == Part::LineDown ? SB_LINEDOWN
                      : m_pressed == Part::PageUp   ? SB_PAGEUP
                                                    : SB_PAGEDOWN;
    SendScroll(code, 0);
}

void ListViewScrollBar::OnLeftButtonUp(POINT, MouseKeys)
{
    if (GetDesktop().Input().Capture() == Handle()) {
        // Releasing the capture ends the interaction through WM_CAPTURECHANGED.
        GetDesktop().Input().ReleaseCapture();
        return;
    }
    EndInteraction(true);
}

void ListViewScrollBar::EndInteraction(bool notifyEnd)
{
    if (!m_dragging && m_pressed == Part::None) {
        return;
    }
    const bool wasDragging = m_dragging;
    const int finalPosition = m_trackPosition;
    // The state is cleared before any message is sent, so a re-entrant release or capture change
    // finds no interaction and returns early.
    m_dragging = false;
    m_pressed = Part::None;
    m_pressedInside = false;
    GetDesktop().KillTimer(Handle(), kRepeatTimer);
    GetDesktop().Painting().InvalidateRect(Handle(), nullptr, false);
    if (wasDragging) {
        // SB_THUMBPOSITION carries the last tracked position after a drag and comes before
        // SB_ENDSCROLL.
        SendScroll(SB_THUMBPOSITION, finalPosition);
    }
    if (notifyEnd) {
        SendScroll(SB_ENDSCROLL, 0);
    }
}

// ---- Painting ----

void ListViewScrollBar::PaintArrow(HDC dc, Part part)
{
    const RECT button = PartRect(part);
    if (button.IsEmpty()) {
        return;
    }
    const bool pressed = m_pressed == part && m_pressedInside;
    DrawButtonFace(dc, button, pressed);
    // A solid triangle, four rows deep, pointing along the bar.
    const int shift = pressed ? 1 : 0;
    const int centreX = (button.left + button.right) / 2 + shift;
    const int centreY = (button.top + button.bottom) / 2 + shift;
    const COLORREF glyph = GetSysColor(COLOR_BTNTEXT);
    const bool towardsStart = part == Part::LineUp;
    for (int row = 0; row < 4; ++row) {
        // LineUp widens from its tip at row 0 to a 7-pixel base at row 3, while LineDown narrows
        // the other way. Rows run from two pixels before the centre to one pixel after it.
        const int halfWidth = towardsStart ? row : 3 - row;
        const int along = row - 2;
        if (m_orientation == ScrollBarOrientation::Vertical) {
            FillSolidRect(dc, {centreX - halfWidth - 1, centreY + along, centreX + halfWidth, centreY + along + 1}, glyph);
        } else {
            FillSolidRect(dc, {centreX + along, centreY - halfWidth - 1, centreX + along + 1, centreY + halfWidth}, glyph);
        }
    }
}

void ListViewScrollBar::OnPaint(HDC dc, const RECT&)
{
    const ScrollBarGeometry geometry = Measure();
    const RECT track = AlongRect(geometry.arrow, geometry.length - geometry.arrow);
    // The classic track: a checkerboard of the highlight and the face colours, darkened
    // under the part that the pointer holds.
    FillSolidRect(dc, track, GetSysColor(COLOR_BTNFACE));
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (LONG y = track.top; y < track.bottom; ++y) {
        // Lights the pixels whose x and y have the same parity, which gives the checkerboard.
        for (LONG x = track.left + ((track.left + y) & 1); x < track.right; x += 2) {
            FillSolidRect(dc, {x, y, x + 1, y + 1}, light);
        }
    }
    if ((m_pressed == Part::PageUp || m_pressed == Part::PageDown) && m_pressedInside) {
        FillSolidRect(dc, PartRect(m_pressed), GetSysColor(COLOR_3DDKSHADOW));
    }
    if (geometry.thumbLength > 0) {
        RECT thumb = PartRect(Part::Thumb);
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    // The arrows are painted last, over the track fill.
    PaintArrow(dc, Part::LineUp);
    PaintArrow(dc, Part::LineDown);
}

}  // namespace platform
