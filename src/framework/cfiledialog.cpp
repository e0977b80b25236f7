/*
 * Adapts the framework's file-open dialog to OPENFILENAMEA. The constructor copies the flags,
 * default extension and starting file name and splits the filter into description and pattern
 * pairs. DoModal sets the owner and maps the result to IDOK or IDCANCEL.
 */
#include "framework/cfiledialog.h"

#include "platform/core/messages.h"

CFileDialog::CFileDialog(BOOL /*openFileDialog*/, const char* defaultExtension, const char* fileName, DWORD flags,
                         const char* filter, CWnd* parent)
    : m_pParentWnd(parent)
{
    m_ofn.Flags = flags;
    m_ofn.defaultExtension = defaultExtension != nullptr ? defaultExtension : "";
    m_ofn.file = fileName != nullptr ? fileName : "";
    // "All (*.*)|*.*|Text|*.txt||": pairs up to the empty field that ends the list.
    const std::string text = filter != nullptr ? filter : "";
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t middle = text.find('|', start);
        // For "*.*|*.*||", the first pass takes ("*.*", "*.*") and moves start to 8. The next '|'
        // lies at start itself, so the loop stops.
        if (middle == std::string::npos || middle == start) {
            break;
        }
        std::size_t end = text.find('|', middle + 1);
        // A last pair with no closing '|' runs to the end of the text.
        if (end == std::string::npos) {
            end = text.size();
        }
        m_ofn.filters.emplace_back(text.substr(start, middle - start), text.substr(middle + 1, end - middle - 1));
        start = end + 1;
    }
}

std::intptr_t CFileDialog::DoModal()
{
    m_ofn.hwndOwner = m_pParentWnd != nullptr ? m_pParentWnd->m_hWnd : nullptr;
    return GetOpenFileNameA(&m_ofn) != FALSE ? IDOK : IDCANCEL;
}
