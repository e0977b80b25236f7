// The main window's side of the hotkey list: the nine columns and their saved widths, a
// record's row texts, and the buttons that follow the selection.
#include "framework/cwinapp.h"
#include "hotkey/hotkey_dialog.h"
#include "res/resource_ids.h"
#include "shell/main_window.h"

#include <array>
#include <string_view>

namespace {

struct ColumnSetting {
    const char* title;  // also the profile key of its width
    int defaultWidth;
};

// The array index is the list's column index. SetRowTexts lists its texts in the same order, and
// SaveColumns writes each width back by that index.
constexpr std::array<ColumnSetting, 9> kColumns{{
    {"Name", 120},
    {"Hotkey", 120},
    {"Target", 200},
    {"Action", 80},
    {"Parameters", 80},
    {"Start In", 200},
    {"Run", 100},
    {"Prompt for Input", 100},
    {"Enabled", 60},
}};

// A saved width below this is raised to it on load, so no column vanishes; for example, a stored 0
// becomes 10.
constexpr int kSmallestWidth = 10;
constexpr const char* kSettings = "Settings";

// Any value other than 1 and 2, including 0, reads as a normal window.
const char* RunText(int run)
{
    switch (run) {
    case 1:
        return "Minimized";
    case 2:
        return "Maximized";
    default:
        return "Normal window";
    }
}

const char* YesNo(int flag) { return flag != 0 ? "Yes" : "No"; }

// The empty case returns a function-local static, so the reference stays valid after the call; the
// cell shows "-" instead of a blank.
const std::string& OrDash(const std::string& text)
{
    static const std::string dash = "-";
    return text.empty() ? dash : text;
}

}  // namespace

void MainWindow::LoadColumns()
{
    CWinApp* app = AfxGetApp();
    for (int index = 0; index < static_cast<int>(kColumns.size()); ++index) {
        const ColumnSetting& column = kColumns[static_cast<std::size_t>(index)];
        // GetProfileInt falls back to the default width when the Settings section has no key named
        // after the column.
        int width = static_cast<int>(app->GetProfileInt(kSettings, column.title, column.defaultWidth));
        if (width < kSmallestWidth) {
            width = kSmallestWidth;
        }
        m_list.InsertColumn(index, column.title, LVCFMT_LEFT, width, index);
    }
}

void MainWindow::SaveColumns()
{
    CWinApp* app = AfxGetApp();
    for (int index = 0; index < static_cast<int>(kColumns.size()); ++index) {
        // The widths are read from the list as it is now, so a column the user resized keeps its
        // width under its title.
        app->WriteProfileInt(kSettings, kColumns[static_cast<std::size_t>(index)].title, m_list.GetColumnWidth(index));
    }
}

HotkeyDialog* MainWindow::AddRecordToList(HotkeyDialog* record)
{
    const int row = m_list.GetItemCount();
    m_list.InsertItem(row, record->name.c_str());
    // The row's item data is the record's address. The LPARAM CompareRecords casts it back to a
    // record when the list sorts.
    m_list.SetItemData(row, reinterpret_cast<std::uintptr_t>(record));
    SetRowTexts(row, record);
    return record;
}

void MainWindow::SetRowTexts(int row, const HotkeyDialog* record)
{
    // Nine texts, one per column, in kColumns order; texts[i] goes to column i.
    const std::string texts[] = {
        record->name,
        record->GetHotkeyText(),
        record->target,
        record->action,
        OrDash(record->parameters),
        OrDash(record->startIn),
        RunText(record->run),
        YesNo(record->prompt),
        YesNo(record->enable),
    };
    for (int column = 0; column < static_cast<int>(std::size(texts)); ++column) {
        m_list.SetItemText(row, column, texts[column].c_str());
    }
}

void MainWindow::UpdateButtons()
{
    const int count = m_list.GetItemCount();
    const auto selected = static_cast<int>(m_list.GetSelectedCount());
    auto enable = [this](int id, bool on) { ::EnableWindow(GetDlgItemHandle(id), on ? TRUE : FALSE); };
    // The focus moves to OK before the buttons are disabled, so it is not left on a button that is
    // being switched off.
    if (count == 0) {
        ::SetFocus(GetDlgItemHandle(IDOK));
        enable(IDC_EDIT, false);
        enable(IDC_DELETE, false);
        enable(IDC_UP, false);
        enable(IDC_DOWN, false);
        return;
    }
    // Moving and editing need exactly one selected row. For example, with 3 rows and row 2
    // selected, row + 1 equals count, so Down is off.
    if (selected == 1) {
        const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
        enable(IDC_EDIT, true);
        enable(IDC_DELETE, true);
        enable(IDC_UP, row != 0);
        enable(IDC_DOWN, row + 1 != count);
        return;
    }
    // With several rows selected, only Delete stays on; with rows but none selected, all four are
    // off.
    enable(IDC_DELETE, selected != 0);
    enable(IDC_EDIT, false);
    enable(IDC_UP, false);
    enable(IDC_DOWN, false);
}
