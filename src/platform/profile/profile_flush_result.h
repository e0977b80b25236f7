// The outcome of writing a cached profile file to disk.
//
// Profile writes only change the in-memory copy; a flush is where the disk is touched and
// where a failure (read-only folder, full disk) shows. The result names the file and gives a
// reason a person can read, so the caller can tell the user what was not saved.
#pragma once

#include <string>

struct ProfileFlushResult {
    bool ok = true;
    std::string path;
    std::string reason;
};
