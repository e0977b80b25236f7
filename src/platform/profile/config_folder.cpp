/*
 * Finds the user's configuration folder: an absolute $XDG_CONFIG_HOME as it stands, else the home
 * folder plus /.config.
 */
#include "platform/profile/config_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return home;
    }
    // Room for the password entry's strings; when they need more, the call fails and /tmp is used.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return "/tmp";
}

}  // namespace

std::string UserConfigFolder()
{
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); configHome != nullptr && configHome[0] == '/') {
        return configHome;
    }
    std::string home = HomeFolder();
    // A trailing slash is dropped, so /home/u/ gives /home/u/.config; a bare / is kept as it is.
    if (home.size() > 1 && home.back() == '/') {
        home.pop_back();
    }
    return home + "/.config";
}

}  // namespace platform
