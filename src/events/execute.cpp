/*
 * Turns a hotkey record into a desktop launch. RunEvent refuses text that is not valid UTF-8 or
 * holds a NUL, maps the action through OperationForAction and the start state through
 * ShowCommandForRun, and calls ShellExecuteA. It then hands the result to ExecuteErrorText, whose
 * table picks the string resource shown in the error box. HotkeyDialog::Execute is the entry
 * point: it either runs the stored values directly or first lets an InputDialog edit copies of
 * them for this one run.
 */
#include "events/execute.h"

#include "events/input_dialog.h"
#include "framework/resources.h"
#include "hotkey/hotkey_dialog.h"
#include "platform/base/utf8.h"
#include "platform/protocol/message_box_protocol.h"
#include "platform/core/messages.h"
#include "platform/core/win_api.h"
#include "platform/desktop/shell_execute.h"
#include "res/resource_ids.h"

#include <array>
#include <cstdint>
#include <utility>

namespace events {

namespace {

// Every box from SayExecuteError carries this title, whether the text was refused or the launch
// failed.
constexpr const char* kExecuteErrorTitle = "Execute Error";

// Launch results that are said, and the strings that say them.
constexpr std::array<std::pair<int, UINT>, 13> kErrorStrings{{
    {0, IDS_ERROR_OUT_OF_RESOURCES},
    {2, IDS_ERROR_FILE_NOT_FOUND},
    {3, IDS_ERROR_PATH_NOT_FOUND},
    {8, IDS_ERROR_OUT_OF_MEMORY},
    {11, IDS_ERROR_BAD_FORMAT},
    {26, IDS_ERROR_SHARE},
    {27, IDS_ERROR_ASSOCIATION_INCOMPLETE},
    {28, IDS_ERROR_DDE_TIMEOUT},
    {29, IDS_ERROR_DDE_FAIL},
    {30, IDS_ERROR_DDE_BUSY},
    {31, IDS_ERROR_NO_ASSOCIATION},
    {32, IDS_ERROR_DLL_NOT_FOUND},
}};

// ShellExecuteA receives C strings, so an embedded NUL would cut the text short. Both tests must
// pass.
bool IsPassableText(const std::string& text)
{
    return text.find('\0') == std::string::npos && platform::IsValidUtf8(text);
}

void SayExecuteError(const std::string& text, HWND owner)
{
    ::MessageBeep(MB_ICONEXCLAMATION);
    ::MessageBoxA(owner, text.c_str(), kExecuteErrorTitle, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

int ShowCommandForRun(int run)
{
    // For example, run 2 gives SW_SHOWMAXIMIZED, while -1 or 3 fall to the default.
    switch (run) {
    case 1:
        return SW_SHOWMINIMIZED;
    case 2:
        return SW_SHOWMAXIMIZED;
    default:
        return SW_SHOWNORMAL;
    }
}

std::optional<std::string> OperationForAction(const std::string& action)
{
    // This is an exact std::string comparison with the loaded resource text, so any difference in
    // letter case or blanks passes the action on as a verb.
    if (action == framework::LoadStringResource(IDS_VERB_DEFAULT)) {
        return std::nullopt;
    }
    return action;
}

std::optional<std::string> ExecuteErrorText(int result)
{
    for (const auto& [code, stringId] : kErrorStrings) {
        // The array has 13 slots for 12 pairs, so the last slot is value-initialized to {0, 0}.
        // The stringId test keeps that slot from ever answering.
        if (code == result && stringId != 0) {
            return framework::LoadStringResource(stringId);
        }
    }
    // Codes the table does not list, including ShellExecute's success values above 32, give no
    // message.
    return std::nullopt;
}

void RunEvent(const std::string& target, const std::string& action, const std::string& parameters,
              const std::string& startIn, int run, HWND owner)
{
    // All four fields are checked before anything runs, and one bad field refuses the whole run.
    if (!IsPassableText(target) || !IsPassableText(parameters) || !IsPassableText(startIn) || !IsPassableText(action)) {
        SayExecuteError(framework::LoadStringResource(IDS_ERROR_NOT_TEXT), owner);
        return;
    }
    const std::optional<std::string> operation = OperationForAction(action);
    // The first argument is null, so the launch has no parent window; `owner` only owns an error
    // box. A null operation leaves the choice of verb to the target's default.
    const HINSTANCE launched = ::ShellExecuteA(nullptr, operation ? operation->c_str() : nullptr, target.c_str(),
                                               parameters.c_str(), startIn.c_str(), ShowCommandForRun(run));
    // ShellExecuteA reports an integer code in the HINSTANCE. Casting through intptr_t recovers
    // it.
    const auto result = static_cast<int>(reinterpret_cast<std::intptr_t>(launched));
    if (const std::optional<std::string> text = ExecuteErrorText(result)) {
        SayExecuteError(*text, owner);
    }
}

}  // namespace events

// The record's own operation: with the prompt set, the input dialog asks first and its
// values serve this one run; the record itself never changes here.
void HotkeyDialog::Execute()
{
    // The record's own window is open while it is being edited (Preview): what it shows
    // belongs over that dialog.
    const HWND owner = m_hWnd;
    // With no prompt, the stored values run as they are.
    if (prompt == 0) {
        events::RunEvent(target, action, parameters, startIn, run, owner);
        return;
    }
    // The dialog gets a parent only while the record's window exists. With a null parent,
    // CDialog::DoModal falls back to the application's main window as owner.
    InputDialog input(owner != nullptr ? this : nullptr);
    input.name = name;
    input.target = target;
    input.action = action;
    input.parameters = parameters;
    input.startIn = startIn;
    input.run = run;
    // Cancel, or -1 when the dialog could not be made, runs nothing.
    if (input.DoModal() != IDOK) {
        return;
    }
    // The edited copies are what run. The record's own fields keep their stored values.
    events::RunEvent(input.target, input.action, input.parameters, input.startIn, input.run, owner);
}
