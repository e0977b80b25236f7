#include "platform/profile/ini_file.h"

#include <utility>

namespace platform {

IniFile::IniFile(std::string path, Options options) : path_(std::move(path)), options_(std::move(options))
{
    if (!options_.clock) {
        options_.clock = [] { return std::chrono::steady_clock::now(); };
    }
}

std::optional<std::string_view> IniFile::Read(std::string_view section, std::string_view key)
{
    RefreshIfChanged(false);
    return document_.FindValue(section, key);
}

bool IniFile::Write(std::string_view section, std::string_view key, std::string_view value)
{
    if (!ini_syntax::IsStorableSectionName(section) || !ini_syntax::IsStorableKeyName(key) ||
        !ini_syntax::IsStorableValue(value)) {
        return false;
    }
    Record({PendingOperation::Kind::SetValue, std::string(section), std::string(key), std::string(value)});
    return true;
}

bool IniFile::DeleteKey(std::string_view section, std::string_view key)
{
    if (!ini_syntax::IsStorableSectionName(section) || !ini_syntax::IsStorableKeyName(key)) {
        return false;
    }
    Record({PendingOperation::Kind::DeleteKey, std::string(section), std::string(key), {}});
    return true;
}

bool IniFile::DeleteSection(std::string_view section)
{
    if (!ini_syntax::IsStorableSectionName(section)) {
        return false;
    }
    Record({PendingOperation::Kind::DeleteSection, std::string(section), {}, {}});
    return true;
}

ProfileFlushResult IniFile::Flush()
{
    ProfileFlushResult result{.ok = true, .path = path_, .reason = {}};
    if (pending_.empty()) {
        return result;
    }
    RefreshIfChanged(true);
    if (readFailure_) {
        return {.ok = false, .path = path_, .reason = *readFailure_};
    }
    if (!unsavedChanges_) {
        pending_.clear();
        return result;
    }
    std::string text = document_.Serialize();
    disk_file::ReplaceResult replaced = disk_file::ReplaceAtomically(path_, text);
    if (!replaced.ok) {
        return {.ok = false, .path = path_, .reason = replaced.reason};
    }
    stamp_ = replaced.stamp;
    pending_.clear();
    unsavedChanges_ = false;
    if (document_.WastedBytes() > text.size()) {
        document_.Parse(std::move(text));
    }
    return result;
}

void IniFile::RefreshIfChanged(bool force)
{
    if (!loaded_) {
        LoadFromDisk();
        return;
    }
    if (!force && options_.recheckInterval.count() > 0) {
        auto now = options_.clock();
        if (now - lastCheck_ < options_.recheckInterval) {
            return;
        }
        lastCheck_ = now;
    }
    if (disk_file::StampOf(path_) == stamp_) {
        return;
    }
    LoadFromDisk();
}

void IniFile::LoadFromDisk()
{
    if (options_.recheckInterval.count() > 0) {
        lastCheck_ = options_.clock();
    }
    disk_file::ReadResult read = disk_file::ReadWholeFile(path_);
    stamp_ = read.stamp;
    if (read.status == disk_file::ReadResult::Status::Failed) {
        // Keep what we had: the file is there but unknown, and must not be overwritten.
        readFailure_ = read.reason;
        loaded_ = true;
        return;
    }
    readFailure_.reset();
    document_.Parse(std::move(read.text));
    loaded_ = true;
    unsavedChanges_ = false;
    for (const PendingOperation& operation : pending_) {
        unsavedChanges_ = Apply(operation) || unsavedChanges_;
    }
}

void IniFile::Record(PendingOperation operation)
{
    RefreshIfChanged(false);
    unsavedChanges_ = Apply(operation) || unsavedChanges_;
    pending_.push_back(std::move(operation));
}

bool IniFile::Apply(const PendingOperation& operation)
{
    switch (operation.kind) {
    case PendingOperation::Kind::SetValue:
        return document_.SetValue(operation.section, operation.key, operation.value);
    case PendingOperation::Kind::DeleteKey:
        return document_.DeleteKey(operation.section, operation.key);
    case PendingOperation::Kind::DeleteSection:
        return document_.DeleteSection(operation.section);
    }
    return false;
}

}  // namespace platform
