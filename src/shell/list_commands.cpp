// The main window's list commands: Add, Duplicate, Edit, Delete, Up and Down, the list's
// double-click and Delete key, sorting by a header click and the list's context menu.
//
// The properties dialog always runs on a temporary record, so a cancelled dialog changes
// nothing. A command writes the hotkey file once, at its end; a failure to write is said
// there (CommitHotkeyFile) and the change stays in memory for the next write. A session that
// ends inside a command's dialog or question has saved and released every record already:
// the command then stops without touching them.
#include "framework/cmenu.h"
#include "hotkey/hotkey_dialog.h"
#include "list/compare_records.h"
#include "platform/base/virtual_keys.h"
#include "platform/core/win_api.h"
#include "platform/protocol/message_box_protocol.h"
#include "res/resource_ids.h"
#include "shell/main_window.h"

#include <unordered_map>

namespace {

// "Sure you want to delete the hotkey : %s (%s)?" with the name and the key text; built by
// parts so that a '%' in a name stays text.
std::string DeleteQuestion(const HotkeyDialog& record)
{
    return "Sure you want to delete the hotkey : " + record.name + " (" + record.GetHotkeyText() + ")?";
}

}  // namespace

void MainWindow::ShowAndSelectRow(int row)
{
    m_list.EnsureVisible(row, FALSE);
    LVITEMA item{};
    item.mask = LVIF_STATE;
    item.iItem = row;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    item.stateMask = 0xFFFF;
    m_list.SetItem(&item);
}

void MainWindow::OnOK()
{
    if ((static_cast<std::uint16_t>(::GetAsyncKeyState(VK_CONTROL)) & 0xFF00U) != 0) {
        OnDuplicate();
        return;
    }
    HotkeyDialog temporary;
    AddFromDialog(temporary);
}

void MainWindow::OnDuplicate()
{
    HotkeyDialog temporary;
    const int ownId = temporary.id;
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row >= 0) {
        temporary.CopyFrom(*RecordAt(row));
        temporary.hotkey = 0;
        temporary.id = ownId;
    }
    AddFromDialog(temporary);
}

void MainWindow::AddFromDialog(HotkeyDialog& temporary)
{
    if (temporary.DoModal() != IDOK || m_bSessionEnded) {
        return;
    }
    m_list.ClearSelection();
    temporary.Save();
    if (LoadHotkey(temporary.hotkey) == nullptr) {
        return;  // the session ended inside the registration error box
    }
    ShowAndSelectRow(m_list.GetItemCount() - 1);
    SaveIndex();
    CommitHotkeyFile();
}

void MainWindow::OnEdit()
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        return;
    }
    HotkeyDialog* record = RecordAt(row);
    HotkeyDialog temporary;
    temporary.title = "Edit Hotkey";
    temporary.CopyFrom(*record);
    // The dialog drops the registration through the copy, which carries the same id.
    record->registered = 0;
    const std::intptr_t result = temporary.DoModal();
    if (m_bSessionEnded) {
        return;
    }
    if (result == IDOK) {
        // A record that keeps its combination keeps its section where it stands in the file;
        // Save writes every key of it.
        if (temporary.hotkey != record->hotkey) {
            record->Remove();
        }
        record->CopyFrom(temporary);
        record->Save();
        SetRowTexts(row, record);
        SaveIndex();
    }
    // The new combination after OK, the old one again after Cancel.
    record->SetRegistered(true);
    if (result == IDOK && !m_bSessionEnded) {
        CommitHotkeyFile();
    }
}

void MainWindow::OnDelete()
{
    // Counted once here, so that each removal asks about shared sections in constant time.
    std::unordered_map<DWORD, int> sectionUsers;
    const int count = m_list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        ++sectionUsers[RecordAt(row)->hotkey];
    }
    m_sectionUsers = &sectionUsers;
    int lastDeleted = -1;
    for (int row = count - 1; row >= 0; --row) {
        if (m_list.GetItemState(row, LVIS_SELECTED) == 0) {
            continue;
        }
        HotkeyDialog* record = RecordAt(row);
        const std::string question = DeleteQuestion(*record);
        const int answer = ::MessageBoxA(m_hWnd, question.c_str(), "Delete Hotkey", MB_YESNO | MB_ICONQUESTION);
        if (m_bSessionEnded) {
            m_sectionUsers = nullptr;
            return;
        }
        if (answer != IDYES) {
            continue;
        }
        const DWORD hotkey = record->hotkey;
        record->Remove();
        --sectionUsers[hotkey];
        lastDeleted = row;
        // The row goes before its record, so nothing reaches a destroyed record through it.
        m_list.DeleteItem(row);
        delete record;
    }
    m_sectionUsers = nullptr;
    const int remaining = m_list.GetItemCount();
    if (lastDeleted != -1 && remaining > 0) {
        if (lastDeleted >= remaining) {
            lastDeleted = remaining - 1;
        }
        ShowAndSelectRow(lastDeleted);
    }
    SaveIndex();
    UpdateButtons();
    CommitHotkeyFile();
}

void MainWindow::MoveSelectedRow(int step)
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    const int to = row + step;
    if (row < 0 || to < 0 || to >= m_list.GetItemCount()) {
        return;
    }
    HotkeyDialog* moving = RecordAt(row);
    HotkeyDialog* other = RecordAt(to);
    SetRowTexts(row, other);
    SetRowTexts(to, moving);
    m_list.SetItemData(row, reinterpret_cast<std::uintptr_t>(other));
    m_list.SetItemData(to, reinterpret_cast<std::uintptr_t>(moving));
    m_list.ClearSelection();
    ShowAndSelectRow(to);
    SaveIndex();
    CommitHotkeyFile();
}

void MainWindow::OnUp() { MoveSelectedRow(-1); }

void MainWindow::OnDown() { MoveSelectedRow(1); }

void MainWindow::OnDoubleClick(NMHDR* /*header*/, LRESULT* result)
{
    OnEdit();
    *result = 0;
}

void MainWindow::OnListKeyDown(NMHDR* header, LRESULT* result)
{
    const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
    if (key->wVKey == VK_DELETE && m_list.GetSelectedCount() != 0) {
        OnDelete();
    }
    *result = 0;
}

void MainWindow::OnColumnClick(NMHDR* header, LRESULT* result)
{
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(header);
    m_list.SortItems(&CompareRecords, static_cast<std::uintptr_t>(click->iSubItem));
    *result = 0;
}

void MainWindow::OnContextMenu(CWnd* window, POINT point)
{
    if (window == nullptr || window->m_hWnd != m_list.m_hWnd) {
        return;
    }
    CMenu menu;
    menu.CreatePopupMenu();
    const auto selected = static_cast<int>(m_list.GetSelectedCount());
    int row = -1;
    int count = 0;
    if (selected == 1) {
        row = m_list.GetNextItem(-1, LVNI_SELECTED);
        count = m_list.GetItemCount();
    }
    const auto grayedUnless = [](bool enabled) -> UINT { return enabled ? MF_ENABLED : MF_GRAYED; };
    menu.AppendMenu(MF_ENABLED, IDOK, "&Add...");
    menu.AppendMenu(grayedUnless(selected == 1), IDC_DUPLICATE, "Du&plicate...");
    menu.AppendMenu(grayedUnless(selected == 1), IDC_EDIT, "&Edit...");
    menu.AppendMenu(grayedUnless(selected != 0), IDC_DELETE, "&Delete");
    menu.AppendMenu(grayedUnless(selected == 1 && row != 0), IDC_UP, "&Up");
    menu.AppendMenu(grayedUnless(selected == 1 && count - row != 1), IDC_DOWN, "D&own");
    menu.AppendMenu(grayedUnless(selected == 1), IDC_RUN, "&Run...");
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
    menu.DestroyMenu();
}
