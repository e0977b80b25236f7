// Styles, messages and notifications of the standard buttons and static controls that the
// dialog manager itself must know (clicking a button by its mnemonic, the default button).
#pragma once

#include "platform/base/win_types.h"

// Button styles.
inline constexpr DWORD BS_PUSHBUTTON = 0x0000;
// Differs from BS_PUSHBUTTON only in its lowest bit, which marks the dialog's default button.
inline constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
inline constexpr DWORD BS_CHECKBOX = 0x0002;
inline constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
inline constexpr DWORD BS_RADIOBUTTON = 0x0004;
inline constexpr DWORD BS_3STATE = 0x0005;
inline constexpr DWORD BS_AUTO3STATE = 0x0006;
inline constexpr DWORD BS_GROUPBOX = 0x0007;
inline constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
inline constexpr DWORD BS_OWNERDRAW = 0x000B;
// Button types are values, not bits: BS_3STATE (0x5) holds the bits of BS_RADIOBUTTON and
// BS_DEFPUSHBUTTON. A type is therefore found by masking with this and comparing, never by testing
// single bits.
inline constexpr DWORD BS_TYPEMASK = 0x000F;
// Lies outside BS_TYPEMASK, so it combines with any type.
inline constexpr DWORD BS_LEFTTEXT = 0x0020;

// Button messages and notifications.
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;
inline constexpr UINT BM_GETSTATE = 0x00F2;
inline constexpr UINT BM_SETSTATE = 0x00F3;
inline constexpr UINT BM_SETSTYLE = 0x00F4;
inline constexpr UINT BM_CLICK = 0x00F5;
inline constexpr UINT BN_CLICKED = 0;
inline constexpr UINT BN_DOUBLECLICKED = 5;
inline constexpr UINT BN_SETFOCUS = 6;
inline constexpr UINT BN_KILLFOCUS = 7;
inline constexpr int BST_UNCHECKED = 0;
inline constexpr int BST_CHECKED = 1;
inline constexpr int BST_INDETERMINATE = 2;
// BST_PUSHED and BST_FOCUS are single bits above the check values 0 to 2, so one state can hold
// both of them along with a check value.
inline constexpr int BST_PUSHED = 4;
inline constexpr int BST_FOCUS = 8;

// Static styles.
inline constexpr DWORD SS_LEFT = 0x0000;
inline constexpr DWORD SS_CENTER = 0x0001;
inline constexpr DWORD SS_RIGHT = 0x0002;
inline constexpr DWORD SS_ICON = 0x0003;
inline constexpr DWORD SS_BLACKRECT = 0x0004;
inline constexpr DWORD SS_GRAYRECT = 0x0005;
inline constexpr DWORD SS_WHITERECT = 0x0006;
inline constexpr DWORD SS_BLACKFRAME = 0x0007;
inline constexpr DWORD SS_LEFTNOWORDWRAP = 0x000C;
inline constexpr DWORD SS_ETCHEDHORZ = 0x0010;
inline constexpr DWORD SS_ETCHEDVERT = 0x0011;
inline constexpr DWORD SS_ETCHEDFRAME = 0x0012;
// Five bits, because SS_LEFTNOWORDWRAP and the etched kinds go past 0xF. Example: SS_NOTIFY |
// SS_CENTER is 0x0101, which masks to 0x01, SS_CENTER.
inline constexpr DWORD SS_TYPEMASK = 0x001F;
// This flag and the two below lie above SS_TYPEMASK, so they combine with any kind.
inline constexpr DWORD SS_NOPREFIX = 0x0080;
inline constexpr DWORD SS_NOTIFY = 0x0100;
inline constexpr DWORD SS_CENTERIMAGE = 0x0200;
inline constexpr UINT STM_SETICON = 0x0170;
inline constexpr UINT STM_GETICON = 0x0171;
