/*
 * Reads and replaces files with plain POSIX calls and reports failures as the errno text. A
 * replacement resolves symbolic links to their final target, creates missing folders and refuses
 * directories and read-only files. It then writes a uniquely named temporary beside the target
 * with the old permission bits, syncs it, renames it over the target and syncs the folder. Each
 * read and each replacement records a FileStamp from stat, which a caller can later compare with
 * StampOf to see whether the file changed.
 */
#include "platform/profile/disk_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace platform::disk_file {

namespace {

std::string ErrorText(int error) { return std::generic_category().message(error); }

// A folder on the way that is a file means the file cannot be there either.
bool MeansMissing(int error) { return error == ENOENT || error == ENOTDIR; }

// For example, 2 seconds and 5 nanoseconds give 2000000005.
std::int64_t Nanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

FileStamp StampFromStat(const struct stat& status)
{
    FileStamp stamp;
    stamp.exists = true;
    stamp.device = status.st_dev;
    stamp.inode = status.st_ino;
    stamp.size = status.st_size;
    stamp.modifiedNanoseconds = Nanoseconds(status.st_mtim);
    stamp.changedNanoseconds = Nanoseconds(status.st_ctim);
    return stamp;
}

// Closes the descriptor when the scope ends, unless released.
class DescriptorGuard {
public:
    explicit DescriptorGuard(int descriptor) : m_descriptor(descriptor) {}
    DescriptorGuard(const DescriptorGuard&) = delete;
    DescriptorGuard& operator=(const DescriptorGuard&) = delete;
    ~DescriptorGuard()
    {
        if (m_descriptor >= 0) {
            ::close(m_descriptor);
        }
    }
    [[nodiscard]] int Get() const { return m_descriptor; }
    int Release() { return std::exchange(m_descriptor, -1); }

private:
    int m_descriptor;
};

// Examples: a.ini gives ., /a.ini gives /, and x/y/a.ini gives x/y.
std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path)
{
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Returns 0 or the errno of the first folder that could not be made.
int CreateFolders(const std::string& folder)
{
    // Recurses toward the root only through missing folders; / and . are their own parent, which
    // ends the recursion.
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    }
    if (errno != ENOENT) {
        return errno;
    }
    std::string parent = FolderOf(folder);
    if (parent != folder) {
        if (int error = CreateFolders(parent); error != 0) {
            return error;
        }
    }
    // EEXIST means another process made the folder meanwhile, which counts as success; the mode is
    // further limited by the umask.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        return errno;
    }
    return 0;
}

// The file a replacement must land on: the end of a chain of symbolic links, whether or not
// that file exists yet, else the path itself. Returns 0 or the errno of a broken chain.
int ReplacementTarget(const std::string& path, std::string& target)
{
    target = path;
    // As many links as the system itself follows before it gives up.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        // A missing file also ends the chain, so a dangling link yields the path the new file
        // should get.
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return 0;
        }
        char link[PATH_MAX];
        ssize_t length = ::readlink(target.c_str(), link, sizeof link);
        if (length < 0) {
            return errno;
        }
        // A result that fills the whole buffer may have been cut short.
        if (static_cast<std::size_t>(length) >= sizeof link) {
            return ENAMETOOLONG;
        }
        std::string next(link, static_cast<std::size_t>(length));
        // A relative link is read from the link's own folder, so /c/a.ini pointing at ../d/a.ini
        // gives /c/../d/a.ini.
        target = next.starts_with('/') ? next : FolderOf(target) + "/" + next;
    }
    return ELOOP;
}

// A file whose permissions forbid writing was made read-only on purpose, even where the
// folder would let a rename replace it (and whoever we run as).
bool IsReadOnly(const std::string& path, const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

int WriteAll(int descriptor, const std::string& contents)
{
    std::size_t written = 0;
    while (written < contents.size()) {
        // A short write continues from where it stopped, and an interrupted write is retried.
        ssize_t count = ::write(descriptor, contents.data() + written, contents.size() - written);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        written += static_cast<std::size_t>(count);
    }
    return 0;
}

int OpenUniqueTemporary(const std::string& target, std::string& temporaryPath)
{
    // One flush at a time per process, and each leaves no temporary behind, so the first
    // name is normally free; a later one is only needed after a crash left one.
    std::string stem = FolderOf(target) + "/." + BaseNameOf(target) + ".tmp-" + std::to_string(::getpid()) + "-";
    // For /c/a.ini in process 42 the first name tried is /c/.a.ini.tmp-42-0. O_EXCL never opens an
    // existing file, and after 100 taken names the result is -1 with EEXIST.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath = stem + std::to_string(attempt);
        int descriptor = ::open(temporaryPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Any error other than a taken name returns -1 at once, with errno as open set it.
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    errno = EEXIST;
    return -1;
}

void SyncFolder(const std::string& folder)
{
    // Makes the rename itself durable; failures are ignored because the new file is already in
    // place.
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

FileStamp StampOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        FileStamp missing;
        // A missing file gives a stamp with exists false and error 0; other failures keep their
        // errno.
        missing.error = MeansMissing(errno) ? 0 : errno;
        return missing;
    }
    return StampFromStat(status);
}

ReadResult ReadWholeFile(const std::string& path)
{
    ReadResult result;
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        if (MeansMissing(errno)) {
            result.status = ReadResult::Status::Missing;
            return result;
        }
        result.status = ReadResult::Status::Failed;
        result.reason = ErrorText(errno);
        // The file may still exist, for instance without read permission, so its stamp is reported
        // too.
        result.stamp = StampOf(path);
        return result;
    }
    DescriptorGuard guard(descriptor);
    struct stat status {};
    // Uses fstat on the open descriptor, so the stamp describes the file actually read even if the
    // path is replaced meanwhile.
    if (::fstat(descriptor, &status) != 0) {
        result.status = ReadResult::Status::Failed;
        result.reason = ErrorText(errno);
        return result;
    }
    result.stamp = StampFromStat(status);
    if (S_ISDIR(status.st_mode)) {
        result.status = ReadResult::Status::Failed;
        result.reason = ErrorText(EISDIR);
        return result;
    }
    if (status.st_size > 0) {
        result.text.reserve(static_cast<std::size_t>(status.st_size));
    }
    char chunk[65536];
    for (;;) {
        ssize_t count = ::read(descriptor, chunk, sizeof chunk);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            result.status = ReadResult::Status::Failed;
            result.reason = ErrorText(errno);
            // A failed read never returns partial text.
            result.text.clear();
            return result;
        }
        if (count == 0) {
            break;
        }
        result.text.append(chunk, static_cast<std::size_t>(count));
    }
    result.status = ReadResult::Status::Read;
    return result;
}

ReplaceResult ReplaceAtomically(const std::string& path, const std::string& contents)
{
    ReplaceResult result;
    auto fail = [&result](int error) {
        result.ok = false;
        result.reason = ErrorText(error);
        return result;
    };

    std::string target;
    // Everything after this works on the resolved target, so a link stays and the file it points
    // at is replaced.
    if (int error = ReplacementTarget(path, target); error != 0) {
        return fail(error);
    }
    std::string folder = FolderOf(target);
    if (int error = CreateFolders(folder); error != 0) {
        return fail(error);
    }
    struct stat existing {};
    // hadFile decides whether the permission bits are carried over and whether the read-only check
    // applies.
    bool hadFile = ::stat(target.c_str(), &existing) == 0;
    if (hadFile && S_ISDIR(existing.st_mode)) {
        return fail(EISDIR);
    }
    if (hadFile && IsReadOnly(target, existing)) {
        return fail(EACCES);
    }

    std::string temporaryPath;
    int descriptor = OpenUniqueTemporary(target, temporaryPath);
    if (descriptor < 0) {
        return fail(errno);
    }
    DescriptorGuard guard(descriptor);
    auto failAndRemove = [&](int error) {
        ::unlink(temporaryPath.c_str());
        return fail(error);
    };
    // The new file takes the old one's permission bits, including setuid, setgid and sticky; a
    // file that did not exist before keeps 0666 less the umask.
    if (hadFile && ::fchmod(descriptor, existing.st_mode & 07777) != 0) {
        return failAndRemove(errno);
    }
    if (int error = WriteAll(descriptor, contents); error != 0) {
        return failAndRemove(error);
    }
    // Synced before the rename, so the target name never points at data that is not yet on disk.
    if (::fsync(descriptor) != 0) {
        return failAndRemove(errno);
    }
    // The temporary is in the target's folder, so the rename stays within one file system and
    // replaces the target atomically.
    if (::rename(temporaryPath.c_str(), target.c_str()) != 0) {
        return failAndRemove(errno);
    }
    // Stamped after the rename, which may itself change the status-change time.
    struct stat written {};
    if (::fstat(descriptor, &written) == 0) {
        result.stamp = StampFromStat(written);
    }
    SyncFolder(folder);
    result.ok = true;
    return result;
}

}  // namespace platform::disk_file
