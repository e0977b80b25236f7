/*
 * Wraps XGetWindowProperty and XChangeProperty for 32-bit and 8-bit window properties, and
 * converts X text encodings to and from UTF-8. Fetch fills a RawProperty whose destructor frees
 * the server data on every return path. ReadLongs and ReadBytes then check the format and type
 * before copying. ReadWindowTitle builds on ReadBytes, choosing a decoder by the property's type.
 */
#include "platform/host/x11/x11_properties.h"

#include "platform/base/utf8.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstring>

namespace platform::x11 {

namespace {

// XGetWindowProperty's result, freed on every path.
struct RawProperty {
    // None here means the property does not exist on the window.
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    // Bytes left on the server beyond the length asked for.
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    RawProperty() = default;
    RawProperty(const RawProperty&) = delete;
    RawProperty& operator=(const RawProperty&) = delete;
    ~RawProperty()
    {
        if (data != nullptr) {
            XFree(data);
        }
    }
};

// maxLongs is counted in 32-bit units, as XGetWindowProperty's length argument is, whatever the
// property's format.
bool Fetch(Display* display, Window window, Atom property, Atom type, long maxLongs, bool deleteAfter,
           RawProperty& raw)
{
    const int status = XGetWindowProperty(display, window, property, 0, maxLongs, deleteAfter ? True : False,
                                          type, &raw.type, &raw.format, &raw.count, &raw.bytesAfter, &raw.data);
    // A missing property comes back as Success with type None, so the type is checked as well as
    // the status.
    return status == Success && raw.type != None && raw.data != nullptr;
}

}  // namespace

std::optional<std::vector<long>> ReadLongs(Display* display, Window window, Atom property, Atom type,
                                           long maxItems)
{
    RawProperty raw;
    // Format 32 is required because Xlib hands 32-bit items out as C longs, which is how they are
    // read below.
    if (!Fetch(display, window, property, type, maxItems, false, raw) || raw.format != 32) {
        return std::nullopt;
    }
    // A property of another type is rejected, even when XGetWindowProperty returned it.
    if (type != AnyPropertyType && raw.type != type) {
        return std::nullopt;
    }
    const long* values = reinterpret_cast<const long*>(raw.data);
    // Copies raw.count longs, which is at most maxItems.
    return std::vector<long>(values, values + raw.count);
}

std::optional<PropertyBytes> ReadBytes(Display* display, Window window, Atom property, long maxBytes,
                                       bool deleteAfter)
{
    RawProperty raw;
    // Rounds the byte limit up to whole 32-bit units: 4096 bytes asks for 1024 units, while 5 asks
    // for 2, so up to 3 extra bytes can arrive. Under the X protocol, a delete only happens once
    // nothing is left unread.
    if (!Fetch(display, window, property, AnyPropertyType, (maxBytes + 3) / 4, deleteAfter, raw) ||
        raw.format != 8) {
        return std::nullopt;
    }
    PropertyBytes bytes;
    bytes.type = raw.type;
    bytes.data.assign(reinterpret_cast<const char*>(raw.data), raw.count);
    // Set when the property was longer than the limit, so a caller can tell a cut value from a
    // whole one.
    bytes.truncated = raw.bytesAfter > 0;
    return bytes;
}

void WriteLongs(Display* display, Window window, Atom property, Atom type, const std::vector<long>& values)
{
    // Format 32 takes a buffer of longs in Xlib, matching what ReadLongs returns.
    XChangeProperty(display, window, property, type, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()), static_cast<int>(values.size()));
}

void WriteBytes(Display* display, Window window, Atom property, Atom type, std::string_view bytes)
{
    XChangeProperty(display, window, property, type, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
}

std::optional<std::string> ReadWindowTitle(Display* display, Window window, Atom netWmName, Atom utf8String)
{
    constexpr long kLongestTitle = 4096;
    // _NET_WM_NAME is used only when typed UTF8_STRING; any other type falls through to WM_NAME.
    if (auto name = ReadBytes(display, window, netWmName, kLongestTitle, false); name && name->type == utf8String) {
        return SanitizeUtf8(name->data);
    }
    auto name = ReadBytes(display, window, XA_WM_NAME, kLongestTitle, false);
    if (!name) {
        return std::nullopt;
    }
    if (name->type == XA_STRING) {
        // STRING is Latin-1, so each byte maps to one code point.
        return Latin1ToUtf8(name->data);
    }
    if (name->type == utf8String) {
        return SanitizeUtf8(name->data);
    }
    // Compound text and the like: let Xlib convert it.
    XTextProperty property{};
    // The text property points into name's buffer, which lives until the conversion below is done.
    property.value = reinterpret_cast<unsigned char*>(name->data.data());
    property.encoding = name->type;
    property.format = 8;
    property.nitems = name->data.size();
    char** list = nullptr;
    int count = 0;
    std::optional<std::string> title;
    // The call returns a negative error or the number of characters it could not convert, so a
    // partial conversion still counts. Only the first string of the list is kept.
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && list != nullptr) {
        if (count > 0) {
            title = SanitizeUtf8(list[0]);
        }
        XFreeStringList(list);
    }
    return title;
}

std::string Latin1ToUtf8(std::string_view latin1)
{
    std::string utf8;
    // One byte per character is a lower bound: bytes 0x80 and above take two UTF-8 bytes.
    utf8.reserve(latin1.size());
    for (const char byte : latin1) {
        const auto code = static_cast<unsigned char>(byte);
        // NUL bytes are dropped rather than converted.
        if (code != 0) {
            utf8 += EncodeUtf8(code);
        }
    }
    return utf8;
}

std::string Utf8ToLatin1(std::string_view utf8)
{
    std::string latin1;
    for (std::size_t index = 0; index < utf8.size();) {
        const DecodedCharacter character = DecodeUtf8(utf8, index);
        // A NUL byte and invalid bytes would be replacement characters, which Latin-1 lacks.
        const bool representable = character.codePoint != 0 && character.codePoint <= 0xFF;
        // For example, "é" decodes to 0xE9 and becomes one byte, while "€" at U+20AC becomes '?'.
        latin1 += representable ? static_cast<char>(character.codePoint) : '?';
        index += character.length;
    }
    return latin1;
}

std::string SanitizeUtf8(std::string_view bytes)
{
    std::string storage;
    // The view ValidUtf8 returns is copied into a new string while both bytes and storage are
    // still in scope.
    return std::string(ValidUtf8(bytes, storage));
}

}  // namespace platform::x11
