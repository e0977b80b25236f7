// Reading and writing window properties, and the text conversions X text needs.
//
// Property readers return nothing for a property that is missing, of another type or
// format, or on a window that has gone; they never trust a length the server sends beyond
// the limit asked for.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::x11 {

struct PropertyBytes {
    Atom type = 0;
    std::string data;
    bool truncated = false;
};

// A 32-bit property as the longs Xlib hands out; `type` may be AnyPropertyType.
std::optional<std::vector<long>> ReadLongs(Display* display, Window window, Atom property, Atom type,
                                           long maxItems);
// An 8-bit property of any type, deleted afterwards when asked.
std::optional<PropertyBytes> ReadBytes(Display* display, Window window, Atom property, long maxBytes,
                                       bool deleteAfter);

void WriteLongs(Display* display, Window window, Atom property, Atom type, const std::vector<long>& values);
void WriteBytes(Display* display, Window window, Atom property, Atom type, std::string_view bytes);

// A window's title as UTF-8: _NET_WM_NAME, else WM_NAME in whatever encoding it carries.
std::optional<std::string> ReadWindowTitle(Display* display, Window window, Atom netWmName, Atom utf8String);

// Text conversions. Invalid UTF-8 and NUL bytes become replacement characters, so text
// from another program is always safe to hand to the layer.
std::string Latin1ToUtf8(std::string_view latin1);
std::string Utf8ToLatin1(std::string_view utf8);  // characters beyond Latin-1 become '?'
std::string SanitizeUtf8(std::string_view bytes);

}  // namespace platform::x11
