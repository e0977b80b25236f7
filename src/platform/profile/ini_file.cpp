/*
 * Implements IniFile by applying each validated write or delete at once to the in-memory document
 * and also queueing it in m_pending, so the queue can be replayed whenever the file is read from
 * disk again. RefreshIfChanged compares the disk stamp with the last one seen, at most once per
 * recheck interval unless Flush forces it, and LoadFromDisk re-parses the file and replays the
 * queue. Flush writes the serialized document in one atomic replace and clears the queue only
 * after the replace succeeds. A failed read blocks every flush but leaves the document as it was.
 */
#include "platform/profile/ini_file.h"

#include <utility>

namespace platform {

IniFile::IniFile(std::string path, Options options) : m_path(std::move(path)), m_options(std::move(options))
{
    // An empty clock is filled in here so the rest of the class can call m_options.clock without
    // checking it.
    if (!m_options.clock) {
        m_options.clock = [] { return std::chrono::steady_clock::now(); };
    }
}

std::optional<std::string_view> IniFile::Read(std::string_view section, std::string_view key)
{
    // Not forced: within the recheck interval the cached document answers without touching the
    // disk, and the first call loads the file.
    RefreshIfChanged(false);
    return m_document.FindValue(section, key);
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
    ProfileFlushResult result{.ok = true, .path = m_path, .reason = {}};
    // With nothing queued there is nothing to write, so this returns success without checking the
    // disk, even while the file cannot be read.
    if (m_pending.empty()) {
        return result;
    }
    // Forced past the interval so that edits another program made meanwhile are merged in before
    // the replace would overwrite them.
    RefreshIfChanged(true);
    if (m_readFailure) {
        return {.ok = false, .path = m_path, .reason = *m_readFailure};
    }
    // The queued operations left the text as it was, for example a key set to the value it already
    // had, so they are dropped without a write.
    if (!m_unsavedChanges) {
        m_pending.clear();
        return result;
    }
    std::string text = m_document.Serialize();
    disk_file::ReplaceResult replaced = disk_file::ReplaceAtomically(m_path, text);
    if (!replaced.ok) {
        return {.ok = false, .path = m_path, .reason = replaced.reason};
    }
    // Keeping the stamp of our own write stops the next check from re-reading the file we just
    // wrote.
    m_stamp = replaced.stamp;
    m_pending.clear();
    m_unsavedChanges = false;
    // Re-parse only when dead text outweighs live text, for example 5000 wasted bytes against a
    // 3000-byte file; the rebuilt document then holds only the text just written.
    if (m_document.WastedBytes() > text.size()) {
        m_document.Parse(std::move(text));
    }
    return result;
}

void IniFile::RefreshIfChanged(bool force)
{
    if (!m_loaded) {
        LoadFromDisk();
        return;
    }
    // A zero interval skips the clock, so the stamp is compared on every call.
    if (!force && m_options.recheckInterval.count() > 0) {
        auto now = m_options.clock();
        if (now - m_lastCheck < m_options.recheckInterval) {
            return;
        }
        m_lastCheck = now;
    }
    if (disk_file::StampOf(m_path) == m_stamp) {
        return;
    }
    LoadFromDisk();
}

void IniFile::LoadFromDisk()
{
    // A load counts as a check, so the interval restarts from here.
    if (m_options.recheckInterval.count() > 0) {
        m_lastCheck = m_options.clock();
    }
    disk_file::ReadResult read = disk_file::ReadWholeFile(m_path);
    // The stamp is kept even when the read fails, so an unreadable file is tried again only once
    // its stamp changes.
    m_stamp = read.stamp;
    if (read.status == disk_file::ReadResult::Status::Failed) {
        // Keep what we had: the file is there but unknown, and must not be overwritten.
        m_readFailure = read.reason;
        m_loaded = true;
        return;
    }
    m_readFailure.reset();
    m_document.Parse(std::move(read.text));
    m_loaded = true;
    m_unsavedChanges = false;
    // Replayed in the order recorded over the fresh text; the flag ends up true only if some
    // operation changed that text.
    for (const PendingOperation& operation : m_pending) {
        // Apply is on the left of the || so it still runs when the flag is already true.
        m_unsavedChanges = Apply(operation) || m_unsavedChanges;
    }
}

void IniFile::Record(PendingOperation operation)
{
    // A reload here replays only the earlier operations, because this one is not queued yet, so it
    // is not applied twice.
    RefreshIfChanged(false);
    m_unsavedChanges = Apply(operation) || m_unsavedChanges;
    // Queued even when it changed nothing, since a later re-read may bring text that it does
    // change.
    m_pending.push_back(std::move(operation));
}

bool IniFile::Apply(const PendingOperation& operation)
{
    switch (operation.kind) {
    case PendingOperation::Kind::SetValue:
        return m_document.SetValue(operation.section, operation.key, operation.value);
    case PendingOperation::Kind::DeleteKey:
        return m_document.DeleteKey(operation.section, operation.key);
    case PendingOperation::Kind::DeleteSection:
        return m_document.DeleteSection(operation.section);
    }
    return false;
}

}  // namespace platform
