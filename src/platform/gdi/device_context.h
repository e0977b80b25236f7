// A device context (HDC): where and how one window draws into its top-level bitmap.
//
// A window's DC maps the window's own coordinates into the bitmap through an origin (the
// window's position in its top-level surface) and clips to the window's visible part. It
// also carries the drawing state of the classic API: text and background colours, the
// background mode, the selected font, the pen colour and the current position. A DC lives
// for one paint; drawing goes through the free functions in drawing.h.
#pragma once

#include "platform/base/win_types.h"

#include <memory>

struct _cairo;

inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

namespace platform {

class Bitmap;

class DeviceContext {
public:
    // `origin`: where the DC's (0, 0) lies in `target`; `clip`: the drawable part, in the
    // DC's own coordinates (it is further limited to the bitmap).
    DeviceContext(Bitmap& target, POINT origin, RECT clip);
    // The whole bitmap, unshifted.
    explicit DeviceContext(Bitmap& target);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    [[nodiscard]] COLORREF TextColor() const { return m_textColor; }
    [[nodiscard]] COLORREF BackgroundColor() const { return m_backgroundColor; }
    [[nodiscard]] int BackgroundMode() const { return m_backgroundMode; }
    [[nodiscard]] COLORREF PenColor() const { return m_penColor; }
    // Never null: the default GUI font until another is selected.
    [[nodiscard]] HFONT SelectedFont() const { return m_font; }
    [[nodiscard]] POINT CurrentPosition() const { return m_currentPosition; }
    void SetTextColor(COLORREF color) { m_textColor = color; }
    void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }
    void SetBackgroundMode(int mode) { m_backgroundMode = mode; }
    void SetPenColor(COLORREF color) { m_penColor = color; }
    void SelectFont(HFONT font);
    void SetCurrentPosition(POINT position) { m_currentPosition = position; }

    // The viewport origin shifts everything drawn afterwards; (0, 0) at first.
    [[nodiscard]] POINT ViewportOrigin() const { return m_viewportOrigin; }
    void SetViewportOrigin(POINT origin);
    // The clip rectangle in the DC's current coordinates.
    [[nodiscard]] RECT ClipBox() const;
    void IntersectClip(const RECT& rect);

    // Logical rectangle to bitmap pixels, limited to the clip; possibly empty.
    [[nodiscard]] RECT ToClippedDevice(const RECT& rect) const;
    // Inverts the colour of every pixel of `rect` (logical) inside the clip; with
    // `alternate`, only the pixels on which x + y is even.
    void InvertPixels(const RECT& rect, bool alternate);

    // The cairo context with origin and clip applied, for the drawing layer's own use.
    [[nodiscard]] _cairo* Cairo() const { return m_cairo; }

private:
    void ApplyTransformAndClip();

    _cairo* m_cairo = nullptr;
    POINT m_baseOrigin;
    POINT m_viewportOrigin;
    RECT m_deviceClip;  // in bitmap pixels
    COLORREF m_textColor;
    COLORREF m_backgroundColor;
    int m_backgroundMode = OPAQUE;
    COLORREF m_penColor;
    HFONT m_font;
    POINT m_currentPosition;
};

}  // namespace platform
