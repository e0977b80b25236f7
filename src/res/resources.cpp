#include "res/resources.h"

#include "framework/resources.h"
#include "platform/gdi/icon.h"
#include "res/resource_ids.h"
#include "res/templates.h"

namespace quillet {

void RegisterProgramResources()
{
    framework::AddStringResource(IDS_APP_TITLE, "Quillet!");
    framework::AddStringResource(IDS_VERB_EDIT, "edit");
    framework::AddStringResource(IDS_VERB_EXPLORE, "explore");
    framework::AddStringResource(IDS_VERB_OPEN, "open");
    framework::AddStringResource(IDS_VERB_PLAY, "play");
    framework::AddStringResource(IDS_VERB_PRINT, "print");
    framework::AddStringResource(IDS_VERB_DEFAULT, "default");
    framework::AddIconResource(IDR_MAINFRAME, platform::LoadApplicationIcon());
    framework::AddDialogResource(IDD_MAINWINDOW, MainWindowTemplate());
    framework::AddDialogResource(IDD_ABOUTBOX, AboutBoxTemplate());
    framework::AddDialogResource(IDD_HOTKEY, HotkeyTemplate());
}

}  // namespace quillet
