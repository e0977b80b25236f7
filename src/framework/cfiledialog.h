// CFileDialog: the file-open dialog as the framework offers it. The filter is written as
// "description|patterns|...|" with a second '|' at its end; after DoModal returns IDOK the
// chosen file's full path and its name without the folder can be read.
#pragma once

#include "framework/cwnd.h"
#include "platform/protocol/file_dialog_protocol.h"

#include <cstdint>
#include <string>

class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr, const char* fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY, const char* filter = nullptr, CWnd* parent = nullptr);

    std::intptr_t DoModal();
    [[nodiscard]] std::string GetPathName() const { return m_ofn.file; }
    [[nodiscard]] std::string GetFileTitle() const { return m_ofn.fileTitle; }

    OPENFILENAMEA m_ofn;

private:
    CWnd* m_pParentWnd;
};
