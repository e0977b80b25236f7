// What callers of the hotkey control ("msctls_hotkey32") use: its messages and the
// combinations HKM_SETRULES can refuse. The value itself is a virtual-key code with
// HOTKEYF_* flags (base/virtual_keys.h); a user's change arrives as EN_CHANGE.
#pragma once

#include "platform/base/virtual_keys.h"
#include "platform/base/win_types.h"

// Messages (WM_USER + 1 to 3).
inline constexpr UINT HKM_SETHOTKEY = 0x0401;
inline constexpr UINT HKM_GETHOTKEY = 0x0402;
inline constexpr UINT HKM_SETRULES = 0x0403;

// Combinations HKM_SETRULES can declare invalid (wParam); lParam's low word holds the
// modifier flags used instead.
inline constexpr WPARAM HKCOMB_NONE = 0x0001;
inline constexpr WPARAM HKCOMB_S = 0x0002;
inline constexpr WPARAM HKCOMB_C = 0x0004;
inline constexpr WPARAM HKCOMB_A = 0x0008;
inline constexpr WPARAM HKCOMB_SC = 0x0010;
inline constexpr WPARAM HKCOMB_SA = 0x0020;
inline constexpr WPARAM HKCOMB_CA = 0x0040;
inline constexpr WPARAM HKCOMB_SCA = 0x0080;
