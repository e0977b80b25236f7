// The main window's side of running events: a pressed combination and the Run command.
#include "hotkey/hotkey_dialog.h"
#include "platform/protocol/list_view_protocol.h"
#include "shell/main_window.h"

LRESULT MainWindow::OnHotKey(WPARAM id, LPARAM /*unused*/)
{
    // An event may open a dialog whose loop changes the list: the count is read each step.
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        HotkeyDialog* record = RecordAt(row);
        if (record != nullptr && record->id == static_cast<int>(id) && record->enable != 0) {
            record->Execute();
        }
    }
    return 1;
}

void MainWindow::OnRun()
{
    const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) {
        return;
    }
    if (HotkeyDialog* record = RecordAt(row)) {
        record->Execute();
    }
}
