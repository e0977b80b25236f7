// CWinApp: the application object. It knows the application's name, the start-up show
// command and the per-user profile (company key, application, section, entry), and it is
// where start-up happens (InitInstance). AfxWinMain makes the desktop on a host and runs it.
#pragma once

#include "framework/cwnd.h"
#include "platform/profile/profile_flush_result.h"

#include <memory>
#include <string>

namespace platform {
class Host;
class UserProfile;
}  // namespace platform

inline constexpr UINT ID_HELP = 0xE146;
inline constexpr UINT AFX_IDS_APP_TITLE = 57344;

class CWinApp : public CWnd {
public:
    // The name comes from the application-title string resource when none is given.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    // Start-up; FALSE ends the application at once instead of running a message loop.
    virtual BOOL InitInstance();
    virtual int ExitInstance() { return 0; }

    // Profile functions: after SetRegistryKey they read and write the per-user profile of
    // this application under the company key; before it, they read defaults and write nothing.
    void SetRegistryKey(const char* company);
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue);
    std::string GetProfileString(const char* section, const char* entry, const char* defaultValue = "");
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    // Writes the profile changes made so far to disk, in one replace of the file.
    ProfileFlushResult FlushProfile();
    [[nodiscard]] std::string ProfilePath() const;

    // The 3-D look is the only look of this platform's dialogs.
    BOOL Enable3dControls() { return TRUE; }
    HICON LoadIcon(UINT id) const;
    void OnHelp() {}

    std::string m_strAppName;
    const char* m_pszAppName = nullptr;
    std::string m_strRegistryKey;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<platform::UserProfile> m_profile;
    CWinApp* m_previousApp = nullptr;
};

CWinApp* AfxGetApp();
const char* AfxGetAppName();

// Runs the application on a host: makes the desktop, calls InitInstance and, if it
// answers TRUE, runs the message loop until a quit. Returns the exit code.
int AfxWinMain(CWinApp& app, platform::Host& host, int showCommand);
