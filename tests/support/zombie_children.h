// How many children of a process have ended without being collected (zombies), read from
// /proc: what a launcher that collects its children must keep at zero.
#pragma once

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/types.h>

namespace test_support {

inline int ZombieChildren(pid_t parent)
{
    int count = 0;
    DIR* processes = opendir("/proc");
    if (processes == nullptr) {
        return 0;
    }
    while (const dirent* entry = readdir(processes)) {
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        char state = 0;
        pid_t parentOfEntry = 0;
        fields >> state >> parentOfEntry;
        count += state == 'Z' && parentOfEntry == parent ? 1 : 0;
    }
    closedir(processes);
    return count;
}

}  // namespace test_support
