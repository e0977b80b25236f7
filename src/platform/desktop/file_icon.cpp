/*
 * Answers a file's small icon as an index into one process-wide ImageList. SmallIconIndex picks
 * the program's own icon for the running executable, otherwise the content type's theme icon, and
 * ImageList loads each icon file once and caches its index by path. SHGetFileInfoA hands out the
 * list as an integer and puts the index in iIcon; ImageList_GetIcon turns a list and an index back
 * into a copy the caller owns. GetModuleFileNameA reads the executable's path from /proc/self/exe.
 */
#include "platform/desktop/file_icon.h"

#include "platform/desktop/icon_theme.h"
#include "platform/gdi/icon.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform {

// The small file icons of this process, each loaded once and kept for the process's life.
class ImageList {
public:
    static ImageList& SmallIcons()
    {
        // A function-local static, built on first use; indices stay valid because icons are only
        // ever appended.
        static ImageList list;
        return list;
    }

    // The place of the icon loaded from `file`, or -1 when it cannot be read.
    int IndexOf(const std::string& file)
    {
        if (const auto found = m_indexByFile.find(file); found != m_indexByFile.end()) {
            return found->second;
        }
        // SVGs are rendered at the small icon size, while PNGs load at whatever size the file has.
        std::unique_ptr<Icon> icon = file.ends_with(".svg") ? Icon::FromSvgFile(file, kSmallIconSize)
                                                            : Icon::FromPngFile(file);
        // A file that fails to load is not cached, so it is tried again on the next call.
        return icon != nullptr ? Add(file, std::move(icon)) : -1;
    }
    int IndexOfProgramIcon()
    {
        if (m_programIndex < 0) {
            // Stored with an empty key, so the program icon never enters the by-file map;
            // m_programIndex keeps it to one load.
            m_programIndex = Add({}, std::unique_ptr<Icon>(CopyIcon(LoadApplicationIcon())));
        }
        return m_programIndex;
    }
    [[nodiscard]] const Icon* At(int index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < m_icons.size() ? m_icons[static_cast<std::size_t>(index)].get()
                                                                               : nullptr;
    }

private:
    int Add(const std::string& file, std::unique_ptr<Icon> icon)
    {
        m_icons.push_back(std::move(icon));
        const int index = static_cast<int>(m_icons.size()) - 1;
        if (!file.empty()) {
            m_indexByFile[file] = index;
        }
        return index;
    }

    std::vector<std::unique_ptr<Icon>> m_icons;
    std::map<std::string, int> m_indexByFile;
    int m_programIndex = -1;
};

namespace {

bool IsOwnExecutable(const std::string& path)
{
    std::error_code error;
    // Answers false, not an exception, when either path cannot be examined, such as a missing
    // file.
    return std::filesystem::equivalent(path, "/proc/self/exe", error);
}

int SmallIconIndex(const std::string& path)
{
    ImageList& list = ImageList::SmallIcons();
    // A program carries its own icon: ours is the one it draws.
    if (IsOwnExecutable(path)) {
        return list.IndexOfProgramIcon();
    }
    const std::vector<std::string> names = ContentTypeIconNames(path);
    if (names.empty()) {
        return -1;
    }
    const auto file = FindThemeIcon(names, kSmallIconSize, IconThemeChain(CurrentIconTheme()));
    return file ? list.IndexOf(*file) : -1;
}

}  // namespace
}  // namespace platform

std::uintptr_t SHGetFileInfoA(const char* path, DWORD /*attributes*/, SHFILEINFOA* info, UINT infoSize, UINT flags)
{
    // Only the SHGFI_SYSICONINDEX form is served; hIcon and the other fields are left untouched.
    if (path == nullptr || *path == '\0' || info == nullptr || infoSize < sizeof(SHFILEINFOA) ||
        (flags & SHGFI_SYSICONINDEX) == 0) {
        return 0;
    }
    const int index = platform::SmallIconIndex(path);
    if (index < 0) {
        return 0;
    }
    info->iIcon = index;
    // The list's address is the answer, so a non-zero result means the index in iIcon is set.
    return reinterpret_cast<std::uintptr_t>(&platform::ImageList::SmallIcons());
}

HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT /*flags*/)
{
    const platform::Icon* icon = list != nullptr ? list->At(index) : nullptr;
    // A clone, so destroying the returned icon leaves the list's own copy intact.
    return icon != nullptr ? icon->Clone().release() : nullptr;
}

DWORD GetModuleFileNameA(HINSTANCE /*module*/, char* buffer, DWORD capacity)
{
    if (buffer == nullptr || capacity == 0) {
        return 0;
    }
    std::error_code error;
    const std::string path = std::filesystem::read_symlink("/proc/self/exe", error).string();
    if (error) {
        buffer[0] = '\0';
        return 0;
    }
    // Truncates to capacity - 1 characters and always terminates: with capacity 5 and the path
    // /usr/bin/app, the buffer holds /usr and 4 is answered.
    const std::size_t copied = std::min<std::size_t>(path.size(), capacity - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return static_cast<DWORD>(copied);
}
