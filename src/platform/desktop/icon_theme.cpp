/*
 * Implements freedesktop icon lookup with GLib. IconBaseFolders lists the theme roots from the
 * environment, ReadTheme parses a theme's index.theme into its folders and inherited themes, and
 * FindInTheme searches those folders for one name at one size. IconThemeChain orders the themes,
 * FindThemeIcon walks that chain and then /usr/share/pixmaps, and ContentTypeIconNames supplies
 * names from GIO's content type. Nothing is cached: each call rereads the environment and the
 * index files.
 */
#include "platform/desktop/icon_theme.h"

#include <gio/gio.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>

namespace platform {
namespace {

struct GFree {
    void operator()(void* pointer) const { g_free(pointer); }
};
struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
struct KeyFileFree {
    void operator()(GKeyFile* file) const { g_key_file_free(file); }
};

std::vector<std::string> SplitPaths(const char* value)
{
    std::vector<std::string> parts;
    // A null variable reads as empty, and empty segments are dropped, so "a::b:" gives a and b.
    std::stringstream stream(value != nullptr ? value : "");
    std::string part;
    while (std::getline(stream, part, ':')) {
        if (!part.empty()) {
            parts.push_back(part);
        }
    }
    return parts;
}

// The folders that hold themes, in the order the freedesktop rules give.
std::vector<std::filesystem::path> IconBaseFolders()
{
    std::vector<std::filesystem::path> folders;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && *dataHome != '\0') {
        // Only one per-user folder: $XDG_DATA_HOME wins, and $HOME/.local/share is used only when
        // it is unset or empty.
        folders.emplace_back(std::filesystem::path(dataHome) / "icons");
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        folders.emplace_back(std::filesystem::path(home) / ".local/share/icons");
    }
    const char* dataDirs = std::getenv("XDG_DATA_DIRS");
    std::vector<std::string> dirs = SplitPaths(dataDirs);
    if (dirs.empty()) {
        // An unset or empty $XDG_DATA_DIRS falls back to these two defaults.
        dirs = {"/usr/local/share", "/usr/share"};
    }
    for (const std::string& dir : dirs) {
        folders.emplace_back(std::filesystem::path(dir) / "icons");
    }
    return folders;
}

// One folder of a theme as its index.theme describes it.
struct ThemeFolder {
    std::string name;
    int size = 0;
    int minSize = 0;
    int maxSize = 0;
    int threshold = 2;
    std::string type = "Threshold";

    [[nodiscard]] bool Fits(int wanted) const
    {
        // Any type other than Fixed or Scalable is judged as Threshold. Wanting 16: a Fixed 16
        // fits, a Scalable 8 to 48 fits, and a Threshold folder of size 18 with threshold 2 fits,
        // since 16 lies in 16 to 20.
        if (type == "Fixed") {
            return size == wanted;
        }
        if (type == "Scalable") {
            return minSize <= wanted && wanted <= maxSize;
        }
        return size - threshold <= wanted && wanted <= size + threshold;
    }
    [[nodiscard]] int Distance(int wanted) const
    {
        // Zero inside a scalable range, else the gap to its nearer end; every other type measures
        // from its nominal size and ignores Threshold.
        if (type == "Scalable") {
            return wanted < minSize ? minSize - wanted : (wanted > maxSize ? wanted - maxSize : 0);
        }
        return std::abs(size - wanted);
    }
};

struct Theme {
    std::vector<ThemeFolder> folders;
    std::vector<std::string> inherits;
};

std::unique_ptr<GKeyFile, KeyFileFree> LoadIndex(const std::string& theme)
{
    // The first root holding the theme's index.theme wins; the same theme under later roots is not
    // read.
    for (const std::filesystem::path& base : IconBaseFolders()) {
        const std::filesystem::path index = base / theme / "index.theme";
        std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
        // Theme index lists are separated by commas.
        g_key_file_set_list_separator(file.get(), ',');
        if (g_key_file_load_from_file(file.get(), index.c_str(), G_KEY_FILE_NONE, nullptr)) {
            return file;
        }
    }
    return nullptr;
}

int IntegerOr(GKeyFile* file, const char* group, const char* key, int fallback)
{
    GError* error = nullptr;
    const int value = g_key_file_get_integer(file, group, key, &error);
    // A missing key or a non-integer value gives the fallback.
    if (error != nullptr) {
        g_error_free(error);
        return fallback;
    }
    return value;
}

std::vector<std::string> StringList(GKeyFile* file, const char* group, const char* key)
{
    std::vector<std::string> values;
    gsize count = 0;
    // On a missing key the list is null and count stays 0, so the loop is skipped and g_strfreev
    // is handed a null, which it accepts.
    gchar** list = g_key_file_get_string_list(file, group, key, &count, nullptr);
    for (gsize index = 0; index < count; ++index) {
        values.emplace_back(list[index]);
    }
    g_strfreev(list);
    return values;
}

Theme ReadTheme(const std::string& name)
{
    Theme theme;
    const auto index = LoadIndex(name);
    if (index == nullptr) {
        return theme;
    }
    theme.inherits = StringList(index.get(), "Icon Theme", "Inherits");
    for (const std::string& folderName : StringList(index.get(), "Icon Theme", "Directories")) {
        const char* group = folderName.c_str();
        // A folder named in Directories that has no group of its own is skipped.
        if (!g_key_file_has_group(index.get(), group)) {
            continue;
        }
        ThemeFolder folder;
        folder.name = folderName;
        folder.size = IntegerOr(index.get(), group, "Size", 0);
        // MinSize and MaxSize default to Size, so a scalable folder without them fits only its
        // nominal size.
        folder.minSize = IntegerOr(index.get(), group, "MinSize", folder.size);
        folder.maxSize = IntegerOr(index.get(), group, "MaxSize", folder.size);
        folder.threshold = IntegerOr(index.get(), group, "Threshold", 2);
        std::unique_ptr<gchar, GFree> type(g_key_file_get_string(index.get(), group, "Type", nullptr));
        if (type != nullptr) {
            folder.type = type.get();
        }
        // Folders for scaled displays, with a Scale other than 1, are left out.
        if (IntegerOr(index.get(), group, "Scale", 1) == 1) {
            theme.folders.push_back(folder);
        }
    }
    return theme;
}

std::optional<std::string> FileIn(const std::filesystem::path& folder, const std::string& name)
{
    // PNG is preferred when both files exist.
    for (const char* extension : {".png", ".svg"}) {
        std::filesystem::path candidate = folder / (name + extension);
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            return candidate.string();
        }
    }
    return std::nullopt;
}

std::optional<std::string> FindInTheme(const std::string& themeName, const Theme& theme, const std::string& name,
                                       int size)
{
    const std::vector<std::filesystem::path> bases = IconBaseFolders();
    std::optional<std::string> closest;
    int closestDistance = INT_MAX;
    // Folders go in index order, each tried under every root; the first file found in a fitting
    // folder returns at once.
    for (const ThemeFolder& folder : theme.folders) {
        for (const std::filesystem::path& base : bases) {
            const auto file = FileIn(base / themeName / folder.name, name);
            if (!file) {
                continue;
            }
            if (folder.Fits(size)) {
                return file;
            }
            // Strictly less, so a tie keeps the earlier folder. Wanting 16 with only a Fixed 24
            // and a Fixed 32, the distances are 8 and 16 and the 24 is picked.
            if (folder.Distance(size) < closestDistance) {
                closestDistance = folder.Distance(size);
                closest = file;
            }
        }
    }
    return closest;
}

}  // namespace

std::string CurrentIconTheme()
{
    // Each step is checked first because g_settings_new aborts the process when the schema is not
    // installed; a missing schema or key gives an empty name.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (source == nullptr) {
        return {};
    }
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE);
    if (schema == nullptr) {
        return {};
    }
    const bool hasKey = g_settings_schema_has_key(schema, "icon-theme");
    g_settings_schema_unref(schema);
    if (!hasKey) {
        return {};
    }
    std::unique_ptr<GSettings, GObjectUnref> settings(g_settings_new("org.gnome.desktop.interface"));
    std::unique_ptr<gchar, GFree> theme(g_settings_get_string(settings.get(), "icon-theme"));
    return theme != nullptr ? std::string(theme.get()) : std::string();
}

std::vector<std::string> IconThemeChain(const std::string& theme)
{
    std::vector<std::string> chain;
    // Marking hicolor as seen keeps it out of the middle of the chain, whether named or inherited,
    // so it appears once, at the end.
    std::set<std::string> seen{"hicolor"};
    std::vector<std::string> pending;
    if (!theme.empty()) {
        pending.push_back(theme);
    }
    // Breadth first: a theme's parents are queued in list order behind the themes already pending,
    // and the seen set stops cycles. If A inherits B and B inherits A, the chain is A, B, hicolor.
    while (!pending.empty()) {
        const std::string next = pending.front();
        pending.erase(pending.begin());
        if (!seen.insert(next).second) {
            continue;
        }
        chain.push_back(next);
        const Theme read = ReadTheme(next);
        pending.insert(pending.end(), read.inherits.begin(), read.inherits.end());
    }
    chain.emplace_back("hicolor");
    return chain;
}

std::optional<std::string> FindThemeIcon(const std::vector<std::string>& names, int size,
                                         const std::vector<std::string>& themes)
{
    // Every name is tried in one theme before the next theme, and within a theme a nearest-size
    // file of the first name beats an exact fit of a later name.
    for (const std::string& themeName : themes) {
        const Theme theme = ReadTheme(themeName);
        for (const std::string& name : names) {
            if (auto file = FindInTheme(themeName, theme, name, size)) {
                return file;
            }
        }
    }
    for (const std::string& name : names) {
        if (auto file = FileIn("/usr/share/pixmaps", name)) {
            return file;
        }
    }
    return std::nullopt;
}

std::vector<std::string> ContentTypeIconNames(const std::string& path)
{
    std::unique_ptr<GFile, GObjectUnref> file(g_file_new_for_path(path.c_str()));
    std::unique_ptr<GFileInfo, GObjectUnref> info(
        g_file_query_info(file.get(), G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE, G_FILE_QUERY_INFO_NONE, nullptr, nullptr));
    if (info == nullptr) {
        return {};
    }
    const char* contentType = g_file_info_get_content_type(info.get());
    if (contentType == nullptr) {
        return {};
    }
    std::vector<std::string> names;
    std::unique_ptr<GIcon, GObjectUnref> icon(g_content_type_get_icon(contentType));
    // Only themed icons give names; any other kind of GIcon contributes nothing here.
    if (icon != nullptr && G_IS_THEMED_ICON(icon.get())) {
        for (const gchar* const* name = g_themed_icon_get_names(G_THEMED_ICON(icon.get())); *name != nullptr; ++name) {
            names.emplace_back(*name);
        }
    }
    std::unique_ptr<gchar, GFree> generic(g_content_type_get_generic_icon_name(contentType));
    // The generic name goes last, and only when the themed names lack it.
    if (generic != nullptr && std::find(names.begin(), names.end(), generic.get()) == names.end()) {
        names.emplace_back(generic.get());
    }
    return names;
}

}  // namespace platform
