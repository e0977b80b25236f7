// What the file-open dialog shows of a folder: its entries (folders first, then files, each
// by name with case ignored; hidden entries left out; files only where a pattern matches),
// and how a typed name is resolved against the folder on show.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

struct FolderListing {
    bool readable = false;
    std::string reason;  // why not, in words
    std::vector<FolderEntry> entries;
};

// `patterns` is a ';'-separated list of shell patterns ("*.txt;*.md").
FolderListing ReadFolder(const std::string& folder, const std::string& patterns);

// An absolute path as it is; anything else relative to `folder`. "." and ".." are folded.
std::string ResolveTypedPath(const std::string& folder, const std::string& typed);

// The folder itself and each folder above it, from the root down.
std::vector<std::string> FolderChain(const std::string& folder);

// The last part of a path.
std::string LastPathPart(const std::string& path);

}  // namespace platform
