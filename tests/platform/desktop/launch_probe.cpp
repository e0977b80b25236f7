// A program for the launcher's tests: it writes what it was started with to the file named
// by LAUNCH_PROBE_OUT: its folder, its arguments, its open descriptors, its blocked signals
// and whether it leads its own session. The file appears whole (written, then renamed).
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <signal.h>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    const char* out = std::getenv("LAUNCH_PROBE_OUT");
    if (out == nullptr) {
        return 2;
    }
    // Listed before the output file is opened, which would be one more.
    std::vector<std::string> inherited;
    if (DIR* descriptors = opendir("/proc/self/fd")) {
        const int own = dirfd(descriptors);
        while (const dirent* entry = readdir(descriptors)) {
            if (entry->d_name[0] != '.' && std::atoi(entry->d_name) != own) {
                inherited.push_back(entry->d_name);
            }
        }
        closedir(descriptors);
    }
    const std::string partial = std::string(out) + ".partial";
    std::ofstream file(partial);
    char folder[4096] = {};
    file << "cwd=" << (getcwd(folder, sizeof folder) != nullptr ? folder : "?") << "\n";
    for (int index = 1; index < argc; ++index) {
        file << "arg=" << argv[index] << "\n";
    }
    for (const std::string& descriptor : inherited) {
        file << "fd=" << descriptor << "\n";
    }
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    int count = 0;
    for (int signal = 1; signal < 32; ++signal) {
        count += sigismember(&blocked, signal);
    }
    file << "blocked=" << count << "\n";
    file << "session_leader=" << (getsid(0) == getpid() ? 1 : 0) << "\n";
    file.close();
    return std::rename(partial.c_str(), out) == 0 ? 0 : 1;
}
