// GetOpenFileNameA: the layer's modal file-open dialog. The caller names the title, the
// starting file name (a path, a name in the starting folder, or empty), the filters and the
// flags; after IDOK the request holds the chosen file's full path and its name without the
// folder.
#pragma once

#include "platform/base/win_types.h"

#include <string>
#include <utility>
#include <vector>

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

struct OPENFILENAMEA {
    HWND hwndOwner = nullptr;
    // (description, patterns) pairs; patterns separated by ';', as "*.txt;*.md".
    std::vector<std::pair<std::string, std::string>> filters;
    std::string file;       // in: the starting name; out: the chosen file's full path
    std::string fileTitle;  // out: the chosen file's name without its folder
    std::string initialDir;  // empty: the starting name's folder, or the current folder
    const char* lpstrTitle = nullptr;  // null: "Open"
    std::string defaultExtension;
    DWORD Flags = 0;
};

// TRUE when the user chose a file, FALSE when the dialog was cancelled or could not start.
BOOL GetOpenFileNameA(OPENFILENAMEA* request);
