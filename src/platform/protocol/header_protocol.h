// What callers of the column header ("SysHeader32") use: its styles, messages, item and
// hit-test structures and the HDN_* notifications it sends through WM_NOTIFY.
#pragma once

#include "platform/base/win_types.h"
#include "platform/protocol/notify_protocol.h"

// ---- Styles ----
inline constexpr DWORD HDS_HORZ = 0x0000;
// Makes items clickable, a click being reported as HDN_ITEMCLICKA.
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
// Same bit as HDI_WIDTH: both name the one size kept in cxy.
inline constexpr UINT HDI_HEIGHT = HDI_WIDTH;
inline constexpr UINT HDI_TEXT = 0x0002;
inline constexpr UINT HDI_FORMAT = 0x0004;
inline constexpr UINT HDI_LPARAM = 0x0008;

inline constexpr int HDF_LEFT = 0x0000;
inline constexpr int HDF_RIGHT = 0x0001;
inline constexpr int HDF_CENTER = 0x0002;
// Mask fmt with HDF_JUSTIFYMASK and compare: HDF_LEFT is 0, so fmt & HDF_LEFT is always false;
// 0x4001 & 0x0003 gives HDF_RIGHT.
inline constexpr int HDF_JUSTIFYMASK = 0x0003;
inline constexpr int HDF_STRING = 0x4000;

struct HDITEMA {
    // The HDI_* bits naming which fields below are read or filled.
    UINT mask = 0;
    int cxy = 0;
    char* pszText = nullptr;
    void* hbm = nullptr;
    // Room in pszText, terminator included, when an item's text is fetched.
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
    // The item's fields for notifications that carry them; null by default.
    HDITEMA* pitem = nullptr;
};
