// Drawing into a device context with the classic free functions.
//
// Coordinates are whole pixels in the DC's coordinates; rectangles exclude their right
// and bottom edges. Lines, rectangles and edges are pixel-exact (no antialiasing); text is
// drawn top-left at the given point on a single line unless DrawTextA is asked otherwise.
// Every function accepts a null DC or null pointers and then does nothing (returning 0).
#pragma once

#include "platform/base/win_types.h"
#include "platform/gdi/device_context.h"

#include <string_view>

// ExtTextOutA options.
inline constexpr UINT ETO_OPAQUE = 0x0002;
inline constexpr UINT ETO_CLIPPED = 0x0004;

// DrawTextA formats.
inline constexpr UINT DT_TOP = 0x00000000;
inline constexpr UINT DT_LEFT = 0x00000000;
inline constexpr UINT DT_CENTER = 0x00000001;
inline constexpr UINT DT_RIGHT = 0x00000002;
inline constexpr UINT DT_VCENTER = 0x00000004;
inline constexpr UINT DT_BOTTOM = 0x00000008;
inline constexpr UINT DT_WORDBREAK = 0x00000010;
inline constexpr UINT DT_SINGLELINE = 0x00000020;
inline constexpr UINT DT_NOCLIP = 0x00000100;
inline constexpr UINT DT_CALCRECT = 0x00000400;
inline constexpr UINT DT_NOPREFIX = 0x00000800;
inline constexpr UINT DT_HIDEPREFIX = 0x00100000;

// DrawEdge edges and sides.
inline constexpr UINT BDR_RAISEDOUTER = 0x0001;
inline constexpr UINT BDR_SUNKENOUTER = 0x0002;
inline constexpr UINT BDR_RAISEDINNER = 0x0004;
inline constexpr UINT BDR_SUNKENINNER = 0x0008;
inline constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
inline constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
inline constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;
inline constexpr UINT BF_LEFT = 0x0001;
inline constexpr UINT BF_TOP = 0x0002;
inline constexpr UINT BF_RIGHT = 0x0004;
inline constexpr UINT BF_BOTTOM = 0x0008;
inline constexpr UINT BF_TOPLEFT = BF_TOP | BF_LEFT;
inline constexpr UINT BF_BOTTOMRIGHT = BF_BOTTOM | BF_RIGHT;
inline constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
inline constexpr UINT BF_MIDDLE = 0x0800;  // fill the inside with the button face colour
inline constexpr UINT BF_ADJUST = 0x2000;  // shrink the rectangle to the inside

// Clip results.
inline constexpr int NULLREGION = 1;
inline constexpr int SIMPLEREGION = 2;

// Drawing state; each returns the previous value (CLR_INVALID or 0 for a null DC).
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);  // OPAQUE or TRANSPARENT; other values are refused
int GetBkMode(HDC dc);
COLORREF SetDCPenColor(HDC dc, COLORREF color);  // the colour of LineTo
HFONT SelectFont(HDC dc, HFONT font);            // a null font changes nothing
HFONT GetCurrentFont(HDC dc);

// The viewport origin and clipping, in the DC's current coordinates.
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* rect);

// Rectangles and lines.
void FillSolidRect(HDC dc, const RECT& rect, COLORREF color);
void FrameSolidRect(HDC dc, const RECT& rect, COLORREF color);  // a 1-pixel outline inside rect
BOOL InvertRect(HDC dc, const RECT* rect);
// A dotted outline made by inverting every other pixel: drawing it twice removes it.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
BOOL DrawEdge(HDC dc, RECT* rect, UINT edge, UINT flags);
BOOL MoveToEx(HDC dc, int x, int y, POINT* previous);
// Draws from the current position up to, not including, (x, y), which becomes current.
BOOL LineTo(HDC dc, int x, int y);

// Icons, alpha-blended: DrawIcon at the standard 32 x 32, DrawIconEx at any size (0 takes
// the icon's largest image).
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height);

// Text in the selected font, `count` bytes of UTF-8 (-1: up to the terminating NUL).
// With ETO_OPAQUE the rectangle is filled with the background colour; with ETO_CLIPPED the
// text is cut at it. In OPAQUE background mode the text's own box is filled as well.
// `advances` (optional) gives each byte's advance; a character moves by the sum of its bytes'.
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                 const int* advances);
BOOL TextOutA(HDC dc, int x, int y, const char* text, int count);
BOOL TextOutA(HDC dc, int x, int y, std::string_view text);
BOOL GetTextExtentPoint32A(HDC dc, const char* text, int count, SIZE* size);
// Returns the height of the text; with DT_CALCRECT only sets rect's right and bottom.
int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format);
int DrawTextA(HDC dc, std::string_view text, RECT* rect, UINT format);
