/*
 * Reads a folder for the file dialog and works on path strings. ReadFolder lists a directory
 * through opendir and readdir, skips names starting with a dot, keeps each folder and only the
 * files a pattern matches, and sorts folders before files by a case-folded name. ResolveTypedPath,
 * FolderChain and LastPathPart work on text alone, never touching the file system, so '.' and '..'
 * are folded by name, not by following links.
 */
#include "platform/controls/file_dialog_folder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace platform {
namespace {

bool MatchesAny(const std::string& name, const std::string& patterns)
{
    std::size_t start = 0;
    // The comparison uses <= so a piece after a final ';' is visited; empty pieces match nothing,
    // so an empty pattern list keeps no files.
    while (start <= patterns.size()) {
        std::size_t end = patterns.find(';', start);
        if (end == std::string::npos) {
            end = patterns.size();
        }
        const std::string pattern = patterns.substr(start, end - start);
        // "*.*" means every file, with or without a dot.
        if (pattern == "*.*" || pattern == "*" || (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), 0) == 0)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool NameBefore(const std::string& left, const std::string& right)
{
    // Names equal apart from ASCII case compare false both ways and fall back to plain byte order,
    // so "Readme" comes before "readme" and the order stays strict and repeatable.
    const auto folded = std::lexicographical_compare(
        left.begin(), left.end(), right.begin(), right.end(),
        [](char a, char b) { return static_cast<unsigned char>(FoldAscii(a)) < static_cast<unsigned char>(FoldAscii(b)); });
    const auto reverse = std::lexicographical_compare(
        right.begin(), right.end(), left.begin(), left.end(),
        [](char a, char b) { return static_cast<unsigned char>(FoldAscii(a)) < static_cast<unsigned char>(FoldAscii(b)); });
    if (folded != reverse) {
        return folded;
    }
    return left < right;
}

}  // namespace

FolderListing ReadFolder(const std::string& folder, const std::string& patterns)
{
    FolderListing listing;
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) {
        listing.reason = std::strerror(errno);
        return listing;
    }
    listing.readable = true;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') {
            continue;
        }
        bool isFolder = entry->d_type == DT_DIR;
        // When the entry type is unknown or a symbolic link, stat follows the link, so a link to a
        // folder lists as a folder; a failing stat lists the entry as a file.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat status {};
            // Avoids a double slash when the folder is the root.
            const std::string path = folder == "/" ? "/" + name : folder + "/" + name;
            isFolder = stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        }
        if (isFolder || MatchesAny(name, patterns)) {
            listing.entries.push_back({name, isFolder});
        }
    }
    closedir(directory);
    std::sort(listing.entries.begin(), listing.entries.end(), [](const FolderEntry& left, const FolderEntry& right) {
        if (left.isFolder != right.isFolder) {
            return left.isFolder;
        }
        return NameBefore(left.name, right.name);
    });
    return listing;
}

std::string ResolveTypedPath(const std::string& folder, const std::string& typed)
{
    // Example: folder "/home/a", typed "../b/./c" gives "/home/b/c"; a ".." at the root stays at
    // the root.
    const std::string joined = !typed.empty() && typed[0] == '/' ? typed : folder + "/" + typed;
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos) {
            end = joined.size();
        }
        const std::string part = joined.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string path;
    for (const std::string& part : parts) {
        path += "/" + part;
    }
    // With every part folded away the result is the root.
    return path.empty() ? "/" : path;
}

std::vector<std::string> FolderChain(const std::string& folder)
{
    // Example: "/usr/lib" gives "/", "/usr", "/usr/lib"; starting at 1 skips the leading slash, a
    // trailing slash adds nothing, and "/" gives only "/".
    std::vector<std::string> chain{"/"};
    std::size_t position = 1;
    while (position < folder.size()) {
        std::size_t end = folder.find('/', position);
        if (end == std::string::npos) {
            end = folder.size();
        }
        chain.push_back(folder.substr(0, end));
        position = end + 1;
    }
    return chain;
}

std::string LastPathPart(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    // A path without a slash comes back whole; one ending in a slash gives an empty string.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace platform
