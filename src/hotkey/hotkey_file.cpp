// The record's section of the hotkey file: named by the hotkey value in signed decimal,
// with the keys Name, Target, Parameters, StartIn, Action, Enable, Run and Prompt.
#include "framework/resources.h"
#include "hotkey/decimal.h"
#include "hotkey/hotkey_dialog.h"
#include "hotkey/record_owner.h"
#include "platform/base/utf8.h"
#include "platform/profile/private_profile.h"
#include "res/resource_ids.h"

#include <string>

namespace {

std::string SectionName(DWORD hotkey) { return std::to_string(static_cast<std::int32_t>(hotkey)); }

std::string ReadValue(const std::string& section, const char* key, const char* defaultValue)
{
    // Values are read whole: a cut value would lose its end at the next save.
    return GetPrivateProfileString(section, key, defaultValue, kHotkeyFileName);
}

bool Write(const std::string& section, const char* key, const std::string& value)
{
    return WritePrivateProfileStringA(section.c_str(), key, value.c_str(), kHotkeyFileName) != FALSE;
}

}  // namespace

const RecordOwner* HotkeyDialog::Owner() const { return dynamic_cast<const RecordOwner*>(m_pParentWnd); }

void HotkeyDialog::Load(DWORD value)
{
    hotkey = value;
    const std::string section = SectionName(value);
    name = ReadValue(section, "Name", "");
    target = ReadValue(section, "Target", "");
    parameters = ReadValue(section, "Parameters", "");
    startIn = ReadValue(section, "StartIn", "");
    action = ReadValue(section, "Action", "");
    if (platform::CharacterCount(action) == 1) {
        // An old-style verb number: 0 "edit" to 5 "default"; 6 to 9 have no verb.
        action = framework::LoadStringResource(IDS_VERB_EDIT + static_cast<UINT>(DecimalToInt(action)));
    }
    if (action.empty()) {
        action = framework::LoadStringResource(IDS_VERB_DEFAULT);
    }
    enable = DecimalToInt(ReadValue(section, "Enable", "1"));
    run = DecimalToInt(ReadValue(section, "Run", "0"));
    prompt = DecimalToInt(ReadValue(section, "Prompt", "0"));
    SetRegistered(true);
}

bool HotkeyDialog::Save() const
{
    const std::string section = SectionName(hotkey);
    bool stored = Write(section, "Name", name);
    stored = Write(section, "Target", target) && stored;
    stored = Write(section, "Parameters", parameters) && stored;
    stored = Write(section, "StartIn", startIn) && stored;
    stored = Write(section, "Action", action) && stored;
    stored = Write(section, "Enable", std::to_string(enable)) && stored;
    stored = Write(section, "Run", std::to_string(run)) && stored;
    stored = Write(section, "Prompt", std::to_string(prompt)) && stored;
    return stored;
}

void HotkeyDialog::Remove()
{
    SetRegistered(false);
    const RecordOwner* owner = Owner();
    if (owner == nullptr || !owner->OtherRecordUsesSection(hotkey, *this)) {
        WritePrivateProfileStringA(SectionName(hotkey).c_str(), nullptr, nullptr, kHotkeyFileName);
    }
    ResetFields();
}
