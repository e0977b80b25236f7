// The hotkey store: the index section "Hotkeys" lists the records in list order (keys 1, 2,
// 3 ... naming record sections by hotkey value); the list rows hold the record objects.
#include "framework/cwinapp.h"
#include "hotkey/decimal.h"
#include "hotkey/hotkey_dialog.h"
#include "hotkey/hotkey_value.h"
#include "platform/profile/private_profile.h"
#include "platform/protocol/message_box_protocol.h"
#include "shell/main_window.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kIndexSection = "Hotkeys";

}  // namespace

HotkeyDialog* MainWindow::RecordAt(int row) const
{
    return reinterpret_cast<HotkeyDialog*>(m_list.GetItemData(row));
}

namespace {

// The index's values, in order, up to its first missing or empty entry.
std::vector<DWORD> ReadIndex()
{
    std::vector<DWORD> index;
    for (int key = 1;; ++key) {
        // Index values are read as the classic 20-byte buffer reads them: at most 19 characters.
        char value[20] = {};
        GetPrivateProfileStringA(kIndexSection, std::to_string(key).c_str(), "", value, sizeof value,
                                 kHotkeyFileName);
        if (value[0] == '\0') {
            return index;
        }
        index.push_back(static_cast<DWORD>(DecimalToInt(value)));
    }
}

std::vector<platform::HotKeyCombination> CombinationsOf(const std::vector<DWORD>& index)
{
    std::vector<platform::HotKeyCombination> combinations;
    combinations.reserve(index.size());
    for (const DWORD value : index) {
        combinations.push_back({hotkey_value::RegistrationModifiers(value), hotkey_value::VirtualKey(value)});
    }
    return combinations;
}

}  // namespace

void MainWindow::PrepareHotkeysAhead()
{
    ::PrepareHotKeysAhead(CombinationsOf(ReadIndex()));
}

void MainWindow::LoadAll()
{
    m_unloadedIndex = ReadIndex();
    // The whole file's combinations are asked of the window system in one exchange (sent
    // before the window was made, see PrepareHotkeysAhead); each record's registration below
    // takes its answer from there, so the failures are still reported one by one, in index
    // order.
    ::PrepareHotKeys(m_hWnd, CombinationsOf(m_unloadedIndex));
    // A record's entry stays among the unloaded ones until its row exists.
    for (m_nextUnloaded = 0; m_nextUnloaded < m_unloadedIndex.size() && !m_bSessionEnded; ++m_nextUnloaded) {
        LoadHotkey(m_unloadedIndex[m_nextUnloaded]);
    }
    ::ReleasePreparedHotKeys(m_hWnd);
    m_unloadedIndex.clear();
    m_nextUnloaded = 0;
}

HotkeyDialog* MainWindow::LoadHotkey(DWORD value)
{
    auto* record = new HotkeyDialog(this);
    record->Load(value);
    if (m_bSessionEnded) {
        // The session ended inside the load (its error box): the save has been made and the
        // rows released without this record, whose index entry was kept all the same.
        record->SetRegistered(false);
        delete record;
        return nullptr;
    }
    return AddRecordToList(record);
}

void MainWindow::SaveIndex()
{
    WritePrivateProfileStringA(kIndexSection, nullptr, nullptr, kHotkeyFileName);
    int key = 0;
    const auto writeEntry = [&key](DWORD hotkey) {
        WritePrivateProfileStringA(kIndexSection, std::to_string(++key).c_str(),
                                   std::to_string(static_cast<std::int32_t>(hotkey)).c_str(), kHotkeyFileName);
    };
    const int count = m_list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        if (const HotkeyDialog* record = RecordAt(row)) {
            writeEntry(record->hotkey);
        }
    }
    for (std::size_t index = m_nextUnloaded; index < m_unloadedIndex.size(); ++index) {
        writeEntry(m_unloadedIndex[index]);
    }
}

void MainWindow::ReleaseAll()
{
    std::vector<HotkeyDialog*> records;
    const int count = m_list.GetItemCount();
    records.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        if (HotkeyDialog* record = RecordAt(row)) {
            record->SetRegistered(false);
            records.push_back(record);
        }
    }
    // The rows go before the records, so nothing can reach a destroyed record through them.
    m_list.DeleteAllItems();
    for (HotkeyDialog* record : records) {
        delete record;
    }
}

bool MainWindow::OtherRecordUsesSection(DWORD hotkey, const HotkeyDialog& except) const
{
    if (m_sectionUsers != nullptr) {
        // `except` is one of the rows counted.
        const auto users = m_sectionUsers->find(hotkey);
        return users != m_sectionUsers->end() && users->second > 1;
    }
    const int count = m_list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        const HotkeyDialog* record = RecordAt(row);
        if (record != nullptr && record != &except && record->hotkey == hotkey) {
            return true;
        }
    }
    // Records still to be loaded read their sections later.
    return std::find(m_unloadedIndex.begin() + static_cast<std::ptrdiff_t>(m_nextUnloaded), m_unloadedIndex.end(),
                     hotkey) != m_unloadedIndex.end();
}

const HotkeyDialog* MainWindow::RecordUsingHotkey(DWORD hotkey, int exceptId) const
{
    const int count = m_list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        const HotkeyDialog* record = RecordAt(row);
        if (record != nullptr && record->id != exceptId && record->hotkey == hotkey) {
            return record;
        }
    }
    return nullptr;
}

bool MainWindow::CommitHotkeyFile()
{
    const ProfileFlushResult result = FlushPrivateProfile(kHotkeyFileName);
    if (result.ok) {
        return true;
    }
    const std::string text = "Unable to save the hotkeys to " + result.path + ": " + result.reason + ".";
    if (m_bSessionEnded) {
        std::fprintf(stderr, "%s: %s\n", AfxGetAppName(), text.c_str());
        return false;
    }
    ::MessageBeep(MB_ICONEXCLAMATION);
    ::MessageBoxA(m_hWnd, text.c_str(), "Save Hotkeys Error", MB_OK | MB_ICONEXCLAMATION);
    return false;
}
