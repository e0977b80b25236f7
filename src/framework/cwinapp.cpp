/*
 * Keeps the current application in a file-level pointer that each CWinApp sets on construction and
 * restores on destruction, and holds the application's name, show command and per-user profile.
 * Profile calls go to a platform::UserProfile that exists only after SetRegistryKey; until then
 * reads return their defaults and writes answer FALSE. AfxWinMain ties it together: desktop,
 * control registration, InitInstance, message loop, ExitInstance.
 */
#include "framework/cwinapp.h"

#include "framework/resources.h"
#include "platform/controls/standard_controls.h"
#include "platform/core/desktop.h"
#include "platform/profile/user_profile.h"

#include <climits>

namespace {

// The most recently constructed live application; AfxGetApp and AfxGetAppName read it, and each
// CWinApp remembers the one it replaced.
CWinApp* g_application = nullptr;

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CWnd)
    ON_COMMAND(ID_HELP, OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName) : m_previousApp(g_application)
{
    m_strAppName = appName != nullptr ? appName : framework::LoadStringResource(AFX_IDS_APP_TITLE);
    // m_pszAppName points into m_strAppName's buffer, so any later change to m_strAppName must
    // refresh this pointer.
    m_pszAppName = m_strAppName.c_str();
    g_application = this;
}

CWinApp::~CWinApp()
{
    // Only the current application restores its predecessor; destroying an older one out of order
    // leaves the pointer untouched.
    if (g_application == this) {
        g_application = m_previousApp;
    }
}

CWinApp* AfxGetApp() { return g_application; }

const char* AfxGetAppName() { return g_application != nullptr ? g_application->m_pszAppName : ""; }

BOOL CWinApp::InitInstance() { return TRUE; }

void CWinApp::SetRegistryKey(const char* company)
{
    m_strRegistryKey = company != nullptr ? company : "";
    // A second call replaces the profile object with one for the new company key.
    m_profile = std::make_unique<platform::UserProfile>(m_strRegistryKey, m_strAppName);
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    if (!m_profile) {
        // The int default is returned as UINT, so -1 comes back as 4294967295.
        return static_cast<UINT>(defaultValue);
    }
    return static_cast<UINT>(m_profile->GetInt(section, entry, defaultValue));
}

std::string CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    const std::string fallback = defaultValue != nullptr ? defaultValue : "";
    return m_profile ? m_profile->GetString(section, entry, fallback) : fallback;
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    return m_profile && m_profile->WriteInt(section, entry, value) ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    return m_profile && m_profile->WriteString(section, entry, value != nullptr ? value : "") ? TRUE : FALSE;
}

ProfileFlushResult CWinApp::FlushProfile() { return m_profile ? m_profile->Flush() : ProfileFlushResult{}; }

std::string CWinApp::ProfilePath() const { return m_profile ? m_profile->Path() : std::string(); }

HICON CWinApp::LoadIcon(UINT id) const { return framework::LoadIconResource(id); }

int AfxWinMain(CWinApp& app, platform::Host& host, int showCommand)
{
    platform::Desktop desktop(host);
    // Standard controls are registered before InitInstance, so windows it creates can use them.
    platform::RegisterStandardControls(desktop);
    app.m_nCmdShow = showCommand;
    if (app.InitInstance() == FALSE) {
        // Only when start-up fails is ExitInstance's value the exit code; after the loop it is
        // called but the code comes from the queue's quit code.
        return app.ExitInstance();
    }
    desktop.RunUntil([] { return true; });
    app.ExitInstance();
    return desktop.Queue().QuitCode();
}
