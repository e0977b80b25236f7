/*
 * Runs a file-open dialog from a fixed template. GetOpenFileNameA runs it modally with a
 * FileOpenDialog as hook, whose HookedWindowProc catches WM_INITDIALOG to remember the dialog
 * window and fill the controls, then passes command and list-view notifications on. Folder changes
 * go through Navigate, which reads the folder and only on success replaces m_folder, m_entries and
 * m_chain and refills the Look in combo and the list; each list item holds its index into
 * m_entries. A chosen file ends the dialog through Finish, which writes the path back into the
 * caller's request.
 */
#include "platform/controls/file_open_dialog.h"

#include "platform/base/virtual_keys.h"
#include "platform/core/desktop.h"
#include "platform/core/win_api.h"
#include "platform/protocol/button_protocol.h"
#include "platform/protocol/combo_box_protocol.h"
#include "platform/protocol/edit_protocol.h"
#include "platform/protocol/list_view_protocol.h"
#include "platform/protocol/message_box_protocol.h"
#include "platform/protocol/static_protocol.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// stat follows links; a path that cannot be examined is neither a folder nor a file.
bool IsFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsFile(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

std::string CurrentFolder()
{
    // If the working folder does not fit the 4096 bytes, or getcwd fails otherwise, the root is
    // used; c_str cuts the string at the terminating null.
    std::string buffer(4096, '\0');
    if (getcwd(buffer.data(), buffer.size()) == nullptr) {
        return "/";
    }
    return buffer.c_str();
}

std::string ParentOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // Example: "/usr/lib" gives "/usr", while "/usr" and a name without a slash give "/".
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// The RECT carries x, y, width and height rather than edges, and every item is made visible.
DialogItemTemplate ItemOf(const char* className, const char* text, int id, RECT units, DWORD style)
{
    DialogItemTemplate item;
    item.className = className;
    item.text = text;
    item.id = id;
    item.x = units.left;
    item.y = units.top;
    item.cx = units.right;
    item.cy = units.bottom;
    item.style = style | WS_VISIBLE;
    return item;
}

}  // namespace

FileOpenDialog::FileOpenDialog(OPENFILENAMEA& request) : m_request(request)
{
    // A catch-all filter keeps the types combo from being empty and gives index 0 a pattern.
    if (m_request.filters.empty()) {
        m_request.filters.emplace_back("All Files (*.*)", "*.*");
    }
}

DialogTemplate FileOpenDialog::Template(const std::string& title)
{
    DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
    dialog.cx = 280;
    dialog.cy = 164;
    dialog.title = title;
    // Rectangles in dialog units: x, y, width, height.
    dialog.items = {
        ItemOf("Static", "Look &in:", IDC_STATIC, {7, 9, 45, 8}, SS_LEFT),
        ItemOf("ComboBox", "", IDC_FILE_LOOK_IN, {55, 6, 163, 150}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        ItemOf("Button", "&Up", IDC_FILE_UP, {223, 6, 50, 14}, BS_PUSHBUTTON | WS_TABSTOP),
        ItemOf("SysListView32", "", IDC_FILE_LIST, {7, 26, 266, 94},
               LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP),
        ItemOf("Static", "File &name:", IDC_STATIC, {7, 128, 45, 8}, SS_LEFT),
        ItemOf("Edit", "", IDC_FILE_NAME, {55, 126, 163, 13}, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        ItemOf("Button", "&Open", IDOK, {223, 125, 50, 14}, BS_DEFPUSHBUTTON | WS_TABSTOP),
        ItemOf("Static", "Files of &type:", IDC_STATIC, {7, 146, 45, 8}, SS_LEFT),
        ItemOf("ComboBox", "", IDC_FILE_TYPES, {55, 144, 163, 60}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        ItemOf("Button", "Cancel", IDCANCEL, {223, 143, 50, 14}, BS_PUSHBUTTON | WS_TABSTOP),
    };
    return dialog;
}

HWND FileOpenDialog::Item(int id) const { return m_dialog != nullptr ? ::GetDlgItem(m_dialog->Handle(), id) : nullptr; }

std::string FileOpenDialog::Patterns() const
{
    const auto index = static_cast<std::size_t>(m_filterIndex);
    // An index that is out of range falls back to matching every file; a CB_ERR of -1 becomes a
    // huge size_t and falls back too.
    return index < m_request.filters.size() ? m_request.filters[index].second : "*.*";
}

LRESULT FileOpenDialog::HookedWindowProc(Window& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // m_dialog has to be set before Initialise, since Item finds controls through it.
        m_dialog = &window;
        Initialise();
        return TRUE;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_NOTIFY:
        OnNotify(*reinterpret_cast<const NMHDR*>(lParam));
        return 0;
    default:
        return window.CallWindowProc(message, wParam, lParam);
    }
}

void FileOpenDialog::Initialise()
{
    LVCOLUMNA column;
    column.mask = LVCF_WIDTH | LVCF_TEXT;
    // One column as wide as the list's client area; with LVS_NOCOLUMNHEADER its title never shows.
    column.cx = m_dialog->GetDesktop().FromHandle(Item(IDC_FILE_LIST))->ClientRect().Width();
    column.pszText = const_cast<char*>("Name");
    ::SendMessageA(Item(IDC_FILE_LIST), LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
    for (const auto& [description, patterns] : m_request.filters) {
        ::SendMessageA(Item(IDC_FILE_TYPES), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(description.c_str()));
    }
    ::SendMessageA(Item(IDC_FILE_TYPES), CB_SETCURSEL, 0, 0);

    // The starting name may carry its folder; a name alone starts in the given folder.
    const std::string start = m_request.initialDir.empty() ? CurrentFolder() : m_request.initialDir;
    std::string folder = start;
    std::string name = m_request.file;
    // Example: initialDir "/home/a", file "docs/x.txt": the resolved path is not a folder but its
    // parent is, so the dialog opens in "/home/a/docs" with "x.txt" as the name. If neither is a
    // folder, the start folder and the name as given stay.
    if (!name.empty()) {
        const std::string resolved = ResolveTypedPath(start, name);
        if (IsFolder(resolved)) {
            folder = resolved;
            name.clear();
        } else if (IsFolder(ParentOf(resolved))) {
            folder = ParentOf(resolved);
            name = LastPathPart(resolved);
        }
    }
    // Falls back to the working folder and then the root; no message appears for these tries
    // because m_folder is still empty.
    if (!Navigate(folder) && !Navigate(CurrentFolder())) {
        Navigate("/");
    }
    ::SetWindowTextA(Item(IDC_FILE_NAME), name.c_str());
    ::SetFocus(Item(IDC_FILE_NAME));
    ::SendMessageA(Item(IDC_FILE_NAME), EM_SETSEL, 0, -1);
}

bool FileOpenDialog::Navigate(const std::string& folder)
{
    FolderListing listing = ReadFolder(folder, Patterns());
    if (!listing.readable) {
        // m_folder is empty only until the first successful Navigate.
        if (m_folder.empty()) {
            return false;  // nothing on show yet: the caller tries another place
        }
        Say(folder + "\n\nThis folder cannot be read: " + listing.reason + ".");
        return false;
    }
    m_folder = folder;
    m_entries = std::move(listing.entries);
    m_chain = FolderChain(folder);

    const HWND lookIn = Item(IDC_FILE_LOOK_IN);
    ::SendMessageA(lookIn, CB_RESETCONTENT, 0, 0);
    for (std::size_t depth = 0; depth < m_chain.size(); ++depth) {
        // Each folder indented under the one above it, as a path reads.
        const std::string shown = std::string(depth * 2, ' ') + (depth == 0 ? "/" : LastPathPart(m_chain[depth]));
        ::SendMessageA(lookIn, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
    }
    ::SendMessageA(lookIn, CB_SETCURSEL, m_chain.size() - 1, 0);
    ::EnableWindow(Item(IDC_FILE_UP), folder == "/" ? FALSE : TRUE);

    const HWND list = Item(IDC_FILE_LIST);
    ::SendMessageA(list, WM_SETREDRAW, FALSE, 0);
    ::SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (std::size_t index = 0; index < m_entries.size(); ++index) {
        const std::string shown = m_entries[index].isFolder ? m_entries[index].name + "/" : m_entries[index].name;
        LVITEMA item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(index);
        item.pszText = const_cast<char*>(shown.c_str());
        // Items go in at their sorted index with that index as lParam, so a list row number is
        // also an index into m_entries.
        item.lParam = static_cast<LPARAM>(index);
        ::SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    ::SendMessageA(list, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(list, nullptr, TRUE);
    return true;
}

int FileOpenDialog::SelectedItem() const
{
    return static_cast<int>(::SendMessageA(Item(IDC_FILE_LIST), LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void FileOpenDialog::OnCommand(int id, int code)
{
    switch (id) {
    case IDOK:
        // With the list focused and an item selected, Open acts on that item; otherwise on the
        // typed name.
        if (::GetFocus() == Item(IDC_FILE_LIST) && SelectedItem() >= 0) {
            Activate(SelectedItem());
        } else {
            Open();
        }
        return;
    case IDCANCEL:
        static_cast<DialogWindow*>(m_dialog)->End(IDCANCEL);
        return;
    case IDC_FILE_UP:
        if (code == BN_CLICKED) {
            Navigate(ParentOf(m_folder));
        }
        return;
    case IDC_FILE_LOOK_IN:
        if (code == CBN_SELCHANGE) {
            const auto index = static_cast<std::size_t>(::SendMessageA(Item(IDC_FILE_LOOK_IN), CB_GETCURSEL, 0, 0));
            if (index < m_chain.size()) {
                // Navigate reassigns m_chain and m_folder, so the path is copied before the call
                // rather than passed as a reference into them.
                const std::string chosen = m_chain[index];
                Navigate(chosen);
            }
        }
        return;
    case IDC_FILE_TYPES:
        if (code == CBN_SELCHANGE) {
            // Reading the same folder again applies the new filter's patterns.
            m_filterIndex = static_cast<int>(::SendMessageA(Item(IDC_FILE_TYPES), CB_GETCURSEL, 0, 0));
            const std::string folder = m_folder;
            Navigate(folder);
        }
        return;
    default:
        return;
    }
}

void FileOpenDialog::OnNotify(const NMHDR& header)
{
    if (header.idFrom != static_cast<std::uintptr_t>(IDC_FILE_LIST)) {
        return;
    }
    if (header.code == LVN_ITEMCHANGED) {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        const auto index = static_cast<std::size_t>(change.iItem);
        // Selecting a file copies its name into the name box; selecting a folder leaves the box
        // alone.
        if ((change.uNewState & LVIS_SELECTED) != 0 && index < m_entries.size() && !m_entries[index].isFolder) {
            ::SetWindowTextA(Item(IDC_FILE_NAME), m_entries[index].name.c_str());
        }
    } else if (header.code == NM_DBLCLK) {
        const auto& activation = reinterpret_cast<const NMITEMACTIVATE&>(header);
        if (activation.iItem >= 0) {
            Activate(activation.iItem);
        }
    } else if (header.code == NM_RETURN) {
        if (SelectedItem() >= 0) {
            Activate(SelectedItem());
        }
    } else if (header.code == LVN_KEYDOWN) {
        // Backspace in the list goes up a folder, except at the root.
        if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_BACK && m_folder != "/") {
            Navigate(ParentOf(m_folder));
        }
    }
}

void FileOpenDialog::Activate(int item)
{
    const auto index = static_cast<std::size_t>(item);
    if (index >= m_entries.size()) {
        return;
    }
    // Copied because navigating replaces m_entries.
    const FolderEntry entry = m_entries[index];
    const std::string path = ResolveTypedPath(m_folder, entry.name);
    if (entry.isFolder) {
        Navigate(path);
    } else {
        Finish(path);
    }
}

void FileOpenDialog::Open()
{
    const std::string typed = ::GetWindowString(Item(IDC_FILE_NAME));
    if (typed.empty()) {
        return;
    }
    const std::string path = ResolveTypedPath(m_folder, typed);
    // A typed folder is opened and the name box emptied, but only when the folder can be read.
    if (IsFolder(path)) {
        if (Navigate(path)) {
            ::SetWindowTextA(Item(IDC_FILE_NAME), "");
        }
        return;
    }
    // Either flag requires the file to exist; otherwise a new name in an existing folder is
    // accepted.
    const bool mustExist = (m_request.Flags & (OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST)) != 0;
    if (IsFile(path) || (!mustExist && IsFolder(ParentOf(path)))) {
        Finish(path);
        return;
    }
    // The name box gets the focus back with its text selected, ready to type over.
    Say(typed + "\nFile not found.\nCheck the file name and try again.");
    ::SetFocus(Item(IDC_FILE_NAME));
    ::SendMessageA(Item(IDC_FILE_NAME), EM_SETSEL, 0, -1);
}

void FileOpenDialog::Finish(const std::string& path)
{
    // The request gets the full resolved path and its last part.
    m_request.file = path;
    m_request.fileTitle = LastPathPart(path);
    static_cast<DialogWindow*>(m_dialog)->End(IDOK);
}

// Beeps, then shows a message owned by the dialog, with the dialog's title as caption.
void FileOpenDialog::Say(const std::string& text) const
{
    ::MessageBeep(MB_ICONEXCLAMATION);
    ::MessageBoxA(m_dialog->Handle(), text.c_str(), m_dialog->Text().c_str(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace platform

BOOL GetOpenFileNameA(OPENFILENAMEA* request)
{
    platform::Desktop* desktop = platform::Desktop::CurrentOrNull();
    // Fails at once without a current desktop or a request.
    if (desktop == nullptr || request == nullptr) {
        return FALSE;
    }
    const std::string title = request->lpstrTitle != nullptr ? request->lpstrTitle : "Open";
    platform::FileOpenDialog dialog(*request);
    const std::intptr_t result =
        platform::RunModalDialog(*desktop, platform::FileOpenDialog::Template(title), request->hwndOwner, &dialog, 0);
    // TRUE only when the dialog ended through Finish with IDOK; Cancel or a failed run gives
    // FALSE.
    return result == IDOK ? TRUE : FALSE;
}
