// Reading a whole text file and replacing one atomically, with the identity stamp that
// tells whether another program has changed the file since.
//
// A replacement is written to a temporary file in the same folder, synced and renamed over
// the target, so a reader sees either the old or the new file, never a part of one. A
// symbolic link is followed, so the file it points at is replaced (or made, for a link to a
// file not there yet) and the link stays. A read-only file is not replaced.
#pragma once

#include <cstdint>
#include <string>

namespace platform::disk_file {

// What identifies one version of a file. Two equal stamps mean "not changed since", as far as
// the file system can tell (same inode, size, modification and status-change times).
struct FileStamp {
    bool exists = false;
    int error = 0;  // errno of a failed stat other than "no such file"
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

[[nodiscard]] FileStamp StampOf(const std::string& path);

struct ReadResult {
    enum class Status { Read, Missing, Failed };
    Status status = Status::Missing;
    std::string text;
    FileStamp stamp;
    std::string reason;  // for Failed
};

[[nodiscard]] ReadResult ReadWholeFile(const std::string& path);

struct ReplaceResult {
    bool ok = false;
    FileStamp stamp;     // of the new file
    std::string reason;  // for a failure
};

// Creates the missing folders above `path` (like mkdir -p), then replaces the file.
[[nodiscard]] ReplaceResult ReplaceAtomically(const std::string& path, const std::string& contents);

}  // namespace platform::disk_file
