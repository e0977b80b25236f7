/*
 * Fills the framework's resource tables with the program's strings, its application icon and its
 * four dialog templates, under the ids from resource_ids.h. These registered ids are the ones
 * MainWindow and CAboutDlg later load through the framework, for example IDR_MAINFRAME and
 * IDD_MAINWINDOW.
 */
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
    // A local table keeps each error id next to its text, so the loop below registers all thirteen
    // with one call each.
    const struct {
        UINT id;
        const char* text;
    } errors[] = {
        {IDS_ERROR_OUT_OF_RESOURCES, "The operating system is out of memory or resources."},
        {IDS_ERROR_FILE_NOT_FOUND, "The specified file or target was not found."},
        {IDS_ERROR_PATH_NOT_FOUND, "The specified path was not found."},
        {IDS_ERROR_BAD_FORMAT, "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
        {IDS_ERROR_NOT_TEXT, "The target, action, parameters or start directory hold characters that cannot be passed on."},
        {IDS_ERROR_ASSOCIATION_INCOMPLETE, "The filename association is incomplete or invalid."},
        {IDS_ERROR_DDE_BUSY, "The DDE transaction could not be completed because other DDE transactions were being processed."},
        {IDS_ERROR_DDE_FAIL, "The DDE transaction failed."},
        {IDS_ERROR_DDE_TIMEOUT, "The DDE transaction could not be completed because the request timed out."},
        {IDS_ERROR_DLL_NOT_FOUND, "The specified dynamic-link library was not found."},
        {IDS_ERROR_NO_ASSOCIATION, "There is no application associated with the given filename extension."},
        {IDS_ERROR_OUT_OF_MEMORY, "There was not enough memory to complete the operation."},
        {IDS_ERROR_SHARE, "A sharing violation occurred."},
    };
    for (const auto& error : errors) {
        framework::AddStringResource(error.id, error.text);
    }
    // The icon comes from platform::LoadApplicationIcon, not from a file.
    framework::AddIconResource(IDR_MAINFRAME, platform::LoadApplicationIcon());
    // Each template function returns a new DialogTemplate value, which is handed to
    // AddDialogResource under its IDD_ id.
    framework::AddDialogResource(IDD_MAINWINDOW, MainWindowTemplate());
    framework::AddDialogResource(IDD_ABOUTBOX, AboutBoxTemplate());
    framework::AddDialogResource(IDD_HOTKEY, HotkeyTemplate());
    framework::AddDialogResource(IDD_INPUT, InputTemplate());
}

}  // namespace quillet
