// MainWindow: the program's only top-level window, a resizable dialog whose body is the
// hotkey list with five buttons below it. It initialises the list, the window's geometry
// and the hotkeys in order, and saves and releases them when it closes or the session ends.
#pragma once

#include "framework/cdialog.h"
#include "hotkey/record_owner.h"
#include "list/hotkey_list_ctrl.h"
#include "platform/profile/profile_flush_result.h"

#include <string>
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

    DECLARE_MESSAGE_MAP()

private:
    void LoadGeometry();
    void SaveGeometry();
    void LoadColumns();
    void SaveColumns();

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
};
