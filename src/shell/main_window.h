// MainWindow: the program's only top-level window, a resizable dialog whose body is the
// hotkey list with five buttons below it. It initialises the list, the window's geometry
// and the hotkeys in order, and saves and releases them when it closes or the session ends.
#pragma once

#include "framework/cdialog.h"
#include "hotkey/record_owner.h"
#include "list/hotkey_list_ctrl.h"
#include "platform/profile/profile_flush_result.h"

#include <string>
#include <unordered_map>
#include <vector>

inline constexpr UINT IDM_ABOUT = 0x0010;
inline constexpr std::uintptr_t IDT_HIDE = 1;
inline constexpr UINT WM_TRAYNOTIFY = WM_USER + 0x136;

class HotkeyDialog;

class MainWindow : public CDialog, public RecordOwner {
public:
    explicit MainWindow(CWnd* parent = nullptr);
    ~MainWindow() override;

    HotkeyListCtrl m_list;

    void LoadListSettings();
    void SaveListSettings();
    // Writes the window's settings (geometry, column widths) to the settings file; a failure
    // goes to ReportSettingsFailure, once per run however often it recurs.
    void CommitSettings();
    // The one place that tells the user the settings were not saved: a beep and a message box.
    void ReportSettingsFailure(const ProfileFlushResult& failure);
    void OnAbout();

    // The hotkey store: the records are the list rows' data. While loading, the index entries
    // not yet in the list are kept, so that a save meanwhile (the session may end inside a
    // start-up message box) writes them too.
    void LoadAll();
    // Asks for the grabs of the file's hotkeys before the window is made, so that the window
    // system takes them while it is built; LoadAll collects the answers.
    void PrepareHotkeysAhead();
    void SaveIndex();
    void ReleaseAll();
    HotkeyDialog* LoadHotkey(DWORD value);
    // Writes what the current command changed in the hotkey file to disk, in one replace;
    // says so at once, with a beep and a message, when it cannot (on standard error once the
    // session has ended, when no one is left to answer a message).
    bool CommitHotkeyFile();
    [[nodiscard]] bool OtherRecordUsesSection(DWORD hotkey, const HotkeyDialog& except) const override;
    [[nodiscard]] const HotkeyDialog* RecordUsingHotkey(DWORD hotkey, int exceptId) const override;
    [[nodiscard]] HotkeyDialog* RecordAt(int row) const;

    // The list's rows and the buttons that follow them.
    HotkeyDialog* AddRecordToList(HotkeyDialog* record);
    void SetRowTexts(int row, const HotkeyDialog* record);
    void UpdateButtons();

    // The system menu's items enabled or grayed as the window's state allows.
    void UpdateSystemMenu();
    // The notification-area icon: added once at initialisation, removed at destroy.
    void AddTrayIcon();
    void RemoveTrayIcon();
    // Removes the icon from the notification area, then frees it.
    void ReleaseTrayIcon();

    // Layout state, read by the window's own sizing rules and by tests.
    [[nodiscard]] BOOL IsLayoutReady() const { return m_bLayoutReady; }
    [[nodiscard]] SIZE MinimumTrackSize() const { return m_sizeMinTrack; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnPaint();
    HICON OnQueryDragIcon();
    void OnDestroy();
    void OnEndSession(BOOL ending);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSize(UINT type, int cx, int cy);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnTimer(std::uintptr_t id);
    // The system commands as ordinary menu commands: the system menu shown from the
    // notification area delivers its choice as WM_COMMAND.
    void OnMenuRestore();
    void OnMenuMaximize();
    void OnMenuMinimize();
    void OnMenuMove();
    void OnMenuSize();
    void OnMenuClose();
    // Mouse messages of the notification-area icon (the mouse message in lParam).
    LRESULT OnTrayNotify(WPARAM iconId, LPARAM mouseMessage);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    // A registered combination was pressed: every enabled record with its id runs, in list order.
    LRESULT OnHotKey(WPARAM id, LPARAM unused);
    // Runs the first selected record, enabled or not.
    void OnRun();

    // The list commands: each writes its change to the hotkey file once, at its end, and
    // leaves the registrations matching the rows.
    void OnDuplicate();
    void OnEdit();
    void OnDelete();
    void OnUp();
    void OnDown();
    void OnDoubleClick(NMHDR* header, LRESULT* result);
    void OnListKeyDown(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnContextMenu(CWnd* window, POINT point);

    DECLARE_MESSAGE_MAP()

private:
    void LoadGeometry();
    void SaveGeometry();
    void LoadColumns();
    void SaveColumns();
    // Runs the properties dialog on a new record and, on OK, appends it as the last row.
    void AddFromDialog(HotkeyDialog& temporary);
    // Selects and focuses a row (clearing its other state bits) after scrolling it into view.
    void ShowAndSelectRow(int row);
    // Moves the selected row by `step` (-1 up, 1 down): the two rows exchange records and
    // texts, the moved row is selected and the new order saved.
    void MoveSelectedRow(int step);

    HICON m_hIcon;
    SIZE m_sizeMinTrack{};
    SIZE m_sizeLastClient{};
    BOOL m_bLayoutReady = FALSE;
    HICON m_hTrayIcon = nullptr;
    bool m_settingsFailureReported = false;
    std::string m_strTrayIconPath;
    // The index values read at start-up from the one being loaded on; empty once loaded.
    std::vector<DWORD> m_unloadedIndex;
    std::size_t m_nextUnloaded = 0;
    BOOL m_bSessionEnded = FALSE;
    // While Delete runs: how many rows name each hotkey value, so that whether another row
    // still reads a record section is answered without walking the list once per row.
    std::unordered_map<DWORD, int>* m_sectionUsers = nullptr;
};
