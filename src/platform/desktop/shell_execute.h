// ShellExecuteA: opens a target with a verb (null: the target's default action),
// parameters, a start folder and a show command, through the host of the current desktop.
// The result, read as an integer, is above 32 on success; the failures are the numbers of
// platform/host/launch_request.h (2 no such file, 3 no such folder, 5 access denied, 8 out
// of memory, 11 not a program, 31 no application for the type ...).
#pragma once

#include "platform/base/win_types.h"

HINSTANCE ShellExecuteA(HWND owner, const char* operation, const char* file, const char* parameters,
                        const char* directory, int showCommand);
