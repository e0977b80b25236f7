/*
 * Runs the main window's life: it is built from IDD_MAINWINDOW, and at initialisation it adds
 * About to the system menu, loads column and geometry settings, then the hotkeys, selects the
 * first row, adds the tray icon and starts the IDT_HIDE timer. On destroy, or when the session
 * ends, it saves geometry and columns, flushes the settings, saves the index, releases the
 * records, writes the hotkey file and removes the tray icon, in the same order on both paths.
 * m_bLayoutReady guards the destroy path and m_bSessionEnded makes the session-end path run once.
 */
#include "shell/main_window.h"

#include "framework/cmenu.h"
#include "framework/cwinapp.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/icon.h"
#include "res/resource_ids.h"
#include "shell/about_dialog.h"

namespace {

// The profile section holding the window's x, y, cx and cy.
constexpr const char* kSettings = "Settings";

}  // namespace

BEGIN_MESSAGE_MAP(MainWindow, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_DESTROY()
    ON_WM_ENDSESSION()
    ON_WM_GETMINMAXINFO()
    ON_WM_SIZE()
    ON_WM_SYSCOMMAND()
    ON_COMMAND(SC_RESTORE, OnMenuRestore)
    ON_COMMAND(SC_MAXIMIZE, OnMenuMaximize)
    ON_COMMAND(SC_MINIMIZE, OnMenuMinimize)
    ON_COMMAND(SC_MOVE, OnMenuMove)
    ON_COMMAND(SC_CLOSE, OnMenuClose)
    ON_COMMAND(SC_SIZE, OnMenuSize)
    ON_COMMAND(IDM_ABOUT, OnAbout)
    ON_WM_TIMER()
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_HOTKEY_LIST, OnItemChanged)
    ON_MESSAGE(WM_TRAYNOTIFY, OnTrayNotify)
    ON_MESSAGE(WM_HOTKEY, OnHotKey)
    ON_COMMAND(IDC_RUN, OnRun)
    ON_COMMAND(IDC_EDIT, OnEdit)
    ON_COMMAND(IDC_DUPLICATE, OnDuplicate)
    ON_COMMAND(IDC_DELETE, OnDelete)
    ON_COMMAND(IDC_UP, OnUp)
    ON_COMMAND(IDC_DOWN, OnDown)
    ON_NOTIFY(NM_DBLCLK, IDC_HOTKEY_LIST, OnDoubleClick)
    ON_NOTIFY(LVN_KEYDOWN, IDC_HOTKEY_LIST, OnListKeyDown)
    ON_WM_CONTEXTMENU()
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_HOTKEY_LIST, OnColumnClick)
END_MESSAGE_MAP()

MainWindow::MainWindow(CWnd* parent) : CDialog(IDD_MAINWINDOW, parent), m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME))
{
}

MainWindow::~MainWindow() = default;

void MainWindow::DoDataExchange(CDataExchange* exchange)
{
    CDialog::DoDataExchange(exchange);
    // Binds m_list to the template's IDC_HOTKEY_LIST control, so later calls on m_list reach that
    // control.
    DDX_Control(exchange, IDC_HOTKEY_LIST, m_list);
}

BOOL MainWindow::OnInitDialog()
{
    // The base initialisation runs first, so the controls and m_list exist before anything below
    // uses them.
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);

    // GetSystemMenu may give no menu, and then no About item is added.
    if (CMenu* systemMenu = GetSystemMenu(FALSE)) {
        systemMenu->AppendMenu(MF_SEPARATOR);
        systemMenu->AppendMenu(MF_STRING, IDM_ABOUT, "&About Quillet!...");
    }

    // The settings load before the records; LoadGeometry sets m_bLayoutReady, which OnDestroy
    // needs before it saves anything.
    LoadListSettings();
    LoadAll();

    // The first row, selected and focused, every other state bit cleared.
    LVITEMA first{};
    first.mask = LVIF_STATE;
    first.iItem = 0;
    first.state = LVIS_SELECTED | LVIS_FOCUSED;
    first.stateMask = 0xFFFF;
    m_list.SetItem(&first);
    // The buttons are updated after the selection, so Edit, Delete, Up and Down match it.
    UpdateButtons();
    // A session that ended inside a start-up error box leaves nothing to show an icon for.
    if (m_bSessionEnded != FALSE) {
        return TRUE;
    }
    AddTrayIcon();

    // IDT_HIDE fires every 100 ms into OnTimer.
    SetTimer(IDT_HIDE, 100);
    return TRUE;
}

void MainWindow::LoadListSettings()
{
    LoadColumns();
    LoadGeometry();
}

void MainWindow::SaveListSettings()
{
    SaveGeometry();
    SaveColumns();
}

void MainWindow::LoadGeometry()
{
    // The sizes are read before SetWindowPos, so m_sizeLastClient and m_sizeMinTrack are the
    // template's own client and window sizes; the second is also the default cx and cy.
    RECT client;
    GetClientRect(&client);
    m_sizeLastClient = {client.Width(), client.Height()};
    RECT window;
    GetWindowRect(&window);
    m_bLayoutReady = TRUE;
    m_sizeMinTrack = {window.Width(), window.Height()};

    CWinApp* app = AfxGetApp();
    // Each default is the current rectangle, so with no saved values the window keeps the position
    // DS_CENTER gave it and the template's size.
    const int x = static_cast<int>(app->GetProfileInt(kSettings, "x", window.left));
    const int y = static_cast<int>(app->GetProfileInt(kSettings, "y", window.top));
    const int cx = static_cast<int>(app->GetProfileInt(kSettings, "cx", m_sizeMinTrack.cx));
    const int cy = static_cast<int>(app->GetProfileInt(kSettings, "cy", m_sizeMinTrack.cy));
    SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    // Applies the show state the program was started with.
    ShowWindow(app->m_nCmdShow);
}

void MainWindow::SaveGeometry()
{
    // length must be set before GetWindowPlacement. On failure nothing is written, and the
    // previously saved values stay.
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (GetWindowPlacement(&placement) == FALSE) {
        return;
    }
    CWinApp* app = AfxGetApp();
    // rcNormalPosition is the restored rectangle, so a window closed while maximized or minimized
    // saves its normal position and size.
    const RECT& normal = placement.rcNormalPosition;
    app->WriteProfileInt(kSettings, "x", normal.left);
    app->WriteProfileInt(kSettings, "y", normal.top);
    app->WriteProfileInt(kSettings, "cx", normal.Width());
    app->WriteProfileInt(kSettings, "cy", normal.Height());
}

void MainWindow::OnCancel() { CDialog::OnCancel(); }

void MainWindow::OnAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void MainWindow::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    PAINTSTRUCT paint;
    const HDC dc = ::BeginPaint(m_hWnd, &paint);
    // Has the default handling erase the background of the minimized window before the icon is
    // drawn.
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    RECT client;
    GetClientRect(&client);
    // Centres the icon; for example, a client width of 36 and an icon width of 32 give (36 - 32 +
    // 1) / 2 = 2.
    const int x = (client.Width() - ::GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.Height() - ::GetSystemMetrics(SM_CYICON) + 1) / 2;
    DrawIcon(dc, x, y, m_hIcon);
    ::EndPaint(m_hWnd, &paint);
}

void MainWindow::OnItemChanged(NMHDR* /*header*/, LRESULT* result)
{
    // Runs on every LVN_ITEMCHANGED, so the buttons follow each change of selection.
    UpdateButtons();
    *result = 0;
}

HICON MainWindow::OnQueryDragIcon() { return m_hIcon; }

void MainWindow::OnDestroy()
{
    // Without LoadGeometry having run, there are no loaded settings or records to save.
    if (m_bLayoutReady) {
        // The same sequence as OnEndSession; a change to the order in one should be made in the
        // other.
        SaveListSettings();
        CommitSettings();
        SaveIndex();
        ReleaseAll();
        CommitHotkeyFile();
        ReleaseTrayIcon();
    }
    CDialog::OnDestroy();
}

void MainWindow::OnEndSession(BOOL ending)
{
    // m_bSessionEnded is set before saving, so a second WM_ENDSESSION does nothing, and commands
    // waiting in a dialog stop once it returns.
    if (ending && m_bSessionEnded == FALSE) {
        // From here on nothing may wait for a user, and a load in progress stops.
        m_bSessionEnded = TRUE;
        SaveListSettings();
        CommitSettings();
        SaveIndex();
        ReleaseAll();
        CommitHotkeyFile();
        // The window will vanish without being destroyed: the icon goes now.
        ReleaseTrayIcon();
    }
    // The base handler always runs, including when ending is FALSE.
    CDialog::OnEndSession(ending);
}

void MainWindow::CommitSettings()
{
    const ProfileFlushResult result = AfxGetApp()->FlushProfile();
    // Only the first failure of the run is reported; later failures are silent.
    if (!result.ok && !m_settingsFailureReported) {
        m_settingsFailureReported = true;
        ReportSettingsFailure(result);
    }
}

void MainWindow::ReportSettingsFailure(const ProfileFlushResult& failure)
{
    // For example "Unable to save the settings to <path>: <reason>.", built by concatenation so
    // that a '%' in the path or reason stays text.
    const std::string text = "Unable to save the settings to " + failure.path + ": " + failure.reason + ".";
    ::MessageBeep(MB_ICONEXCLAMATION);
    ::MessageBoxA(m_hWnd, text.c_str(), "Save Settings Error", MB_OK | MB_ICONEXCLAMATION);
}
