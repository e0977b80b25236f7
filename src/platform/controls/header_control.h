// The column header ("SysHeader32"): a row of buttons, one per column, that a list view
// puts above its rows. It keeps each column's title, width, alignment and data; it shows
// a column as pressed while the pointer holds it (with HDS_BUTTONS) and reports the click
// (HDN_ITEMCLICK); dragging the divider at a column's right edge resizes the column live
// (HDN_BEGINTRACK, HDN_TRACK, HDN_ITEMCHANGING / HDN_ITEMCHANGED, HDN_ENDTRACK), down to a
// width of 0. Every notification goes to the parent as WM_NOTIFY with an NMHEADERA.
#pragma once

#include "platform/core/messages.h"
#include "platform/controls/control.h"

#include <string>
#include <vector>

// ---- Styles ----
inline constexpr DWORD HDS_HORZ = 0x0000;
inline constexpr DWORD HDS_BUTTONS = 0x0002;
inline constexpr DWORD HDS_HIDDEN = 0x0008;
inline constexpr DWORD HDS_FULLDRAG = 0x0080;

// ---- Messages ----
inline constexpr UINT HDM_FIRST = 0x1200;
inline constexpr UINT HDM_GETITEMCOUNT = HDM_FIRST + 0;
inline constexpr UINT HDM_INSERTITEMA = HDM_FIRST + 1;
inline constexpr UINT HDM_DELETEITEM = HDM_FIRST + 2;
inline constexpr UINT HDM_GETITEMA = HDM_FIRST + 3;
inline constexpr UINT HDM_SETITEMA = HDM_FIRST + 4;
inline constexpr UINT HDM_HITTEST = HDM_FIRST + 6;
inline constexpr UINT HDM_GETITEMRECT = HDM_FIRST + 7;

inline constexpr UINT HDI_WIDTH = 0x0001;
inline constexpr UINT HDI_HEIGHT = HDI_WIDTH;
inline constexpr UINT HDI_TEXT = 0x0002;
inline constexpr UINT HDI_FORMAT = 0x0004;
inline constexpr UINT HDI_LPARAM = 0x0008;

inline constexpr int HDF_LEFT = 0x0000;
inline constexpr int HDF_RIGHT = 0x0001;
inline constexpr int HDF_CENTER = 0x0002;
inline constexpr int HDF_JUSTIFYMASK = 0x0003;
inline constexpr int HDF_STRING = 0x4000;

struct HDITEMA {
    UINT mask = 0;
    int cxy = 0;
    char* pszText = nullptr;
    void* hbm = nullptr;
    int cchTextMax = 0;
    int fmt = 0;
    LPARAM lParam = 0;
};

inline constexpr UINT HHT_NOWHERE = 0x0001;
inline constexpr UINT HHT_ONHEADER = 0x0002;
inline constexpr UINT HHT_ONDIVIDER = 0x0004;
inline constexpr UINT HHT_ONDIVOPEN = 0x0008;
inline constexpr UINT HHT_TORIGHT = 0x0800;

struct HDHITTESTINFO {
    POINT pt;
    UINT flags = 0;
    int iItem = -1;
};

// ---- Notifications ----
inline constexpr UINT HDN_FIRST = 0U - 300U;
inline constexpr UINT HDN_ITEMCHANGINGA = HDN_FIRST - 0;
inline constexpr UINT HDN_ITEMCHANGEDA = HDN_FIRST - 1;
inline constexpr UINT HDN_ITEMCLICKA = HDN_FIRST - 2;
inline constexpr UINT HDN_DIVIDERDBLCLICKA = HDN_FIRST - 5;
inline constexpr UINT HDN_BEGINTRACKA = HDN_FIRST - 6;
inline constexpr UINT HDN_ENDTRACKA = HDN_FIRST - 7;
inline constexpr UINT HDN_TRACKA = HDN_FIRST - 8;

struct NMHEADERA {
    NMHDR hdr;
    int iItem = -1;
    int iButton = 0;
    HDITEMA* pitem = nullptr;
};

namespace platform {

struct HeaderItem {
    std::string text;
    int width = 0;
    int format = HDF_LEFT;
    LPARAM param = 0;
};

class HeaderControl final : public Control {
public:
    [[nodiscard]] const char* ClassName() const override { return "SysHeader32"; }

    [[nodiscard]] int ItemCount() const { return static_cast<int>(m_items.size()); }
    [[nodiscard]] const HeaderItem* Item(int index) const;
    // Inserts before `index` (past the end appends); returns the index used.
    int InsertItem(int index, HeaderItem item);
    bool DeleteItem(int index);
    bool SetText(int index, std::string text);
    bool SetFormat(int index, int format);
    // Changes a width (negative widths become 0) with HDN_ITEMCHANGING / HDN_ITEMCHANGED;
    // false when the index is bad or the parent refused.
    bool SetWidth(int index, int width);
    // Sum of every width: where the last column ends.
    [[nodiscard]] int TotalWidth() const;
    // From the header's left edge, in its client coordinates.
    [[nodiscard]] RECT ItemRect(int index) const;
    // The column under x, or the column whose divider is at x (flags say which).
    [[nodiscard]] int HitTest(POINT point, UINT& flags) const;
    // The height that fits the font: one line of text and the button edges.
    [[nodiscard]] static int HeightForFont(HFONT font);
    [[nodiscard]] bool IsTracking() const { return m_trackItem >= 0; }

protected:
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    LRESULT OnInsertItemMessage(int index, const HDITEMA* item);
    LRESULT OnGetItemMessage(int index, HDITEMA* item) const;
    LRESULT OnSetItemMessage(int index, const HDITEMA* item);
    void OnPaint(HDC dc, const RECT& dirty) override;
    void OnLeftButtonDown(POINT point, MouseKeys keys) override;
    void OnLeftButtonDoubleClick(POINT point, MouseKeys keys) override;
    void OnMouseMove(POINT point, MouseKeys keys) override;
    void OnLeftButtonUp(POINT point, MouseKeys keys) override;
    void OnCaptureLost() override;
    LRESULT Notify(UINT code, int index, int button, HDITEMA* item);
    void EndTracking();

    std::vector<HeaderItem> m_items;
    int m_pressedItem = -1;       // held down with the pointer (button look)
    bool m_pressedInside = false;
    int m_trackItem = -1;         // column whose divider is being dragged
    int m_trackStartX = 0;
    int m_trackStartWidth = 0;
};

}  // namespace platform
