// Dialog templates for tests, in dialog units like the program's own: a visible control and
// a captioned dialog holding a list of them.
#pragma once

#include "platform/core/dialog.h"

#include <string>
#include <utility>
#include <vector>

namespace test_support {

// A visible child control at (x, y), cx by cy dialog units.
inline platform::DialogItemTemplate Control(std::string className, std::string text, int id, int x, int y, int cx,
                                           int cy, DWORD style)
{
    platform::DialogItemTemplate item;
    item.className = std::move(className);
    item.text = std::move(text);
    item.id = id;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.style = WS_VISIBLE | style;
    return item;
}

inline platform::DialogTemplate DialogOf(std::string title, int cx, int cy, std::vector<platform::DialogItemTemplate> items,
                                         DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_CENTER)
{
    platform::DialogTemplate dialog;
    dialog.style = style;
    dialog.cx = cx;
    dialog.cy = cy;
    dialog.title = std::move(title);
    dialog.items = std::move(items);
    return dialog;
}

}  // namespace test_support
