// One profile (INI) file as the program sees it: read once, then served from memory, with
// changes held until a flush writes them in one atomic replace.
//
// Another program may edit the file meanwhile. Before reads and writes the file's stamp is
// compared with the one last seen (at most once per recheck interval, since a burst of
// reads at start-up must not cost a system call each) and always before a flush; a changed
// file is read again and this program's unflushed changes are applied on top of it, so
// neither side's edits to other keys are lost.
//
// A file that exists but cannot be read is never overwritten: reads give defaults and a
// flush fails with the reason until the file can be read again.
#pragma once

#include "platform/profile/disk_file.h"
#include "platform/profile/ini_document.h"
#include "platform/profile/profile_flush_result.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    struct Options {
        // Zero checks the disk before every read and write.
        std::chrono::nanoseconds recheckInterval{0};
        Clock clock;  // empty: the steady clock
    };

    IniFile(std::string path, Options options);
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    [[nodiscard]] const std::string& Path() const { return m_path; }

    // The value, or nothing for a missing key or section. The view stays valid until the
    // next call on this file.
    [[nodiscard]] std::optional<std::string_view> Read(std::string_view section, std::string_view key);

    // Each returns false, changing nothing, for a name or value the file cannot hold
    // (see ini_syntax.h); otherwise true, whether or not the text changed.
    bool Write(std::string_view section, std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view section, std::string_view key);
    bool DeleteSection(std::string_view section);

    ProfileFlushResult Flush();
    [[nodiscard]] bool HasUnsavedChanges() const { return m_unsavedChanges; }

private:
    struct PendingOperation {
        enum class Kind { SetValue, DeleteKey, DeleteSection };
        Kind kind;
        std::string section;
        std::string key;
        std::string value;
    };

    void RefreshIfChanged(bool force);
    void LoadFromDisk();
    void Record(PendingOperation operation);
    bool Apply(const PendingOperation& operation);

    std::string m_path;
    Options m_options;
    IniDocument m_document;
    disk_file::FileStamp m_stamp;
    bool m_loaded = false;
    std::optional<std::string> m_readFailure;
    std::vector<PendingOperation> m_pending;
    bool m_unsavedChanges = false;
    std::chrono::steady_clock::time_point m_lastCheck{};
};

}  // namespace platform
