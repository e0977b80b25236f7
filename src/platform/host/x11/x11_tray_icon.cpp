/*
 * Puts the icon into an XEmbed system tray. Add creates a small window and, if a tray owns the
 * system-tray selection, sends it a dock request. A later MANAGER announcement docks the icon with
 * a new tray. Paint reads back the window's current pixels, alpha-blends the icon over them, and
 * writes the result. Reparent and map events keep the window hidden while it sits on the root, and
 * button events become tray clicks with double-click detection.
 */
#include "platform/host/x11/x11_tray_icon.h"

#include "platform/gdi/icon.h"
#include "platform/host/x11/x11_properties.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace platform::x11 {

namespace {

constexpr long kRequestDock = 0;
constexpr long kXembedVersion = 0;
constexpr long kXembedMapped = 1;
// Also the fixed minimum and base size in the size hints, and the square Paint first fills.
constexpr int kStartingSize = 22;  // what trays of 24 pixels give their icons
constexpr unsigned long kFallbackBackground = 0xC0C0C0;

// Blends an ARGB pixel over a 0xRRGGBB pixel per channel, with rounding; e.g. top 0xFF over bottom
// 0x00 at alpha 0x80 gives (255*128 + 0*127 + 127)/255 = 128. The result's alpha byte is 0.
std::uint32_t Blend(std::uint32_t over, unsigned long under)
{
    const std::uint32_t alpha = over >> 24;
    const auto channel = [&](int shift) {
        const std::uint32_t top = (over >> shift) & 0xFF;
        const auto bottom = static_cast<std::uint32_t>((under >> shift) & 0xFF);
        return ((top * alpha + bottom * (255 - alpha) + 127) / 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}

// The dialog grey, for when the tray's own background cannot be read (the icon is
// partly off the screen).
XImage* PlainBackground(const XWindowAttributes& attributes)
{
    const auto width = static_cast<unsigned>(attributes.width);
    const auto height = static_cast<unsigned>(attributes.height);
    // Zeroed memory at 4 bytes per pixel, matching the 32-bit pad passed to XCreateImage.
    auto* data = static_cast<char*>(std::calloc(static_cast<std::size_t>(width) * height, 4));
    if (data == nullptr) {
        return nullptr;
    }
    XImage* image = XCreateImage(attributes.screen->display, attributes.visual, static_cast<unsigned>(attributes.depth),
                                 ZPixmap, 0, data, width, height, 32, 0);
    if (image == nullptr) {
        std::free(data);
        return nullptr;
    }
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            XPutPixel(image, static_cast<int>(x), static_cast<int>(y), kFallbackBackground);
        }
    }
    return image;
}

}  // namespace

TrayIcon::TrayIcon(Connection& connection) : m_connection(connection), m_display(connection.XDisplay())
{
}

TrayIcon::~TrayIcon()
{
    Remove();
}

bool TrayIcon::Add(HICON icon, std::string_view tip)
{
    // Only one tray window exists at a time, and none is made on a lost connection.
    if (m_window != 0 || m_connection.Lost()) {
        return false;
    }
    m_icon = icon != nullptr ? icon->Clone() : nullptr;
    m_tip = tip;
    CreateIconWindow();
    const Window owner = XGetSelectionOwner(m_display, m_connection.KnownAtoms().systemTray);
    // With no tray yet, Add still succeeds and the window waits for OnManagerAnnounced.
    if (owner != None) {
        DockWithOwner(owner);
    }
    XFlush(m_display);
    return true;
}

bool TrayIcon::Modify(HICON icon, std::string_view tip)
{
    // False until Add has created the window.
    if (m_window == 0) {
        return false;
    }
    m_icon = icon != nullptr ? icon->Clone() : nullptr;
    m_tip = tip;
    // Paint draws only while the window is viewable; otherwise the new icon shows at the next
    // expose.
    Paint();
    return true;
}

void TrayIcon::Remove()
{
    if (m_window == 0) {
        return;
    }
    // On a lost connection these only free Xlib's own memory; nothing is sent.
    if (m_trayOwner != 0) {
        // Stops the structure events that DockWithOwner asked for on the tray owner.
        XSelectInput(m_display, m_trayOwner, NoEventMask);
    }
    XFreeGC(m_display, m_gc);
    XDestroyWindow(m_display, m_window);
    XFlush(m_display);
    m_window = 0;
    m_gc = nullptr;
    m_trayOwner = 0;
    m_icon.reset();
}

void TrayIcon::OnManagerAnnounced(const XClientMessageEvent& event)
{
    // A MANAGER message carries the selection atom in l[1] and its new owner in l[2]; only the
    // system-tray selection matters, and only while the window exists.
    if (m_window != 0 && static_cast<Atom>(event.data.l[1]) == m_connection.KnownAtoms().systemTray) {
        DockWithOwner(static_cast<Window>(event.data.l[2]));
        XFlush(m_display);
    }
}

void TrayIcon::OnDestroy(const XDestroyWindowEvent& event)
{
    // Forgetting the owner keeps Remove from deselecting input on a window that is gone.
    if (event.window == m_trayOwner && m_trayOwner != 0) {
        m_trayOwner = 0;
    }
}

void TrayIcon::OnExpose(const XExposeEvent& event)
{
    // Painted once per series of exposes, on its last event.
    if (event.count == 0) {
        Paint();
    }
}

void TrayIcon::OnConfigure(const XConfigureEvent&)
{
    // A new size means a new icon size and a new centring.
    Paint();
}

void TrayIcon::OnReparent(const XReparentEvent& event)
{
    m_parent = event.parent;
    // Back on the root because the tray went away (its save-set hands the icon back): a
    // stray square on the desktop helps nobody, so it hides until the next tray.
    if (m_parent == m_connection.Root()) {
        XUnmapWindow(m_display, m_window);
        XFlush(m_display);
    }
}

void TrayIcon::OnMap(const XMapEvent&)
{
    // Mapped while still on the root, for instance through the XEmbed mapped flag before any tray
    // took it, so it is unmapped again.
    if (m_parent == m_connection.Root()) {
        XUnmapWindow(m_display, m_window);
        XFlush(m_display);
    }
}

std::optional<TrayEvent> TrayIcon::OnButton(const XButtonEvent& event)
{
    const bool left = event.button == Button1;
    // Only the left and right buttons become clicks; others, including wheel buttons, are dropped.
    if (!left && event.button != Button3) {
        return std::nullopt;
    }
    TrayEvent tray;
    tray.screenPoint = POINT{event.x_root, event.y_root};
    if (event.type == ButtonPress) {
        // Only presses are checked for double-clicks; a release is always a plain up.
        const bool doubleClick = m_clicks.IsDoubleClick(m_window, event.button, static_cast<std::uint32_t>(event.time),
                                                        event.x_root, event.y_root);
        tray.click = left ? (doubleClick ? TrayClick::LeftDoubleClick : TrayClick::LeftDown)
                          : (doubleClick ? TrayClick::RightDoubleClick : TrayClick::RightDown);
    } else {
        tray.click = left ? TrayClick::LeftUp : TrayClick::RightUp;
    }
    return tray;
}

void TrayIcon::CreateIconWindow()
{
    // On the default visual the icon can borrow the tray's background (ParentRelative);
    // otherwise it sits on the dialog grey.
    XSetWindowAttributes attributes{};
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
    unsigned long mask = CWEventMask;
    Visual* visual = CopyFromParent;
    int depth = CopyFromParent;
    if (m_connection.VisualIsDefault()) {
        attributes.background_pixmap = ParentRelative;
        mask |= CWBackPixmap;
    } else {
        visual = m_connection.TrueColorVisual();
        depth = 24;
        attributes.background_pixel = kFallbackBackground;
        attributes.border_pixel = 0;
        attributes.colormap = m_connection.TrueColorColormap();
        mask |= CWBackPixel | CWBorderPixel | CWColormap;
    }
    m_window = XCreateWindow(m_display, m_connection.Root(), 0, 0, kStartingSize, kStartingSize, 0, depth,
                             InputOutput, visual, mask, &attributes);
    m_parent = m_connection.Root();
    m_gc = XCreateGC(m_display, m_window, 0, nullptr);
    // XClassHint takes non-const char pointers, so the names are held in mutable strings.
    std::string name = "quillet";
    std::string className = "Quillet";
    XClassHint classHint{name.data(), className.data()};
    XSetClassHint(m_display, m_window, &classHint);
    // An embedding tray asks the icon's size hints for the room to give it.
    XSizeHints size{};
    size.flags = PMinSize | PBaseSize;
    // An embedding tray asks these hints for the room to give the icon.
    size.min_width = size.min_height = size.base_width = size.base_height = kStartingSize;
    XSetWMNormalHints(m_display, m_window, &size);
    const Atom info = m_connection.KnownAtoms().xembedInfo;
    // _XEMBED_INFO with protocol version 0 and the mapped flag, asking the embedder to map the
    // window once embedded.
    WriteLongs(m_display, m_window, info, info, {kXembedVersion, kXembedMapped});
}

void TrayIcon::DockWithOwner(Window owner)
{
    // A zero owner, as from a MANAGER message without a window, is ignored.
    if (owner == 0) {
        return;
    }
    m_trayOwner = owner;
    // The owner's destruction tells that the tray has gone.
    XSelectInput(m_display, owner, StructureNotifyMask);
    // The system-tray dock request: timestamp, opcode and the icon window, sent to the tray owner.
    m_connection.SendToWindow(owner, m_connection.KnownAtoms().systemTrayOpcode,
                              {static_cast<long>(m_connection.LastTimestamp()), kRequestDock,
                               static_cast<long>(m_window), 0, 0});
}

void TrayIcon::Paint()
{
    if (m_window == 0 || m_connection.Lost()) {
        return;
    }
    XWindowAttributes attributes{};
    // An unviewable window has nothing to draw on, and XGetImage on it would be an X error.
    if (XGetWindowAttributes(m_display, m_window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return;
    }
    const int width = attributes.width;
    const int height = attributes.height;
    // The icon is a square of the smaller side, centred; e.g. a 24x22 window gives size 22, left
    // 1, top 0.
    const int size = std::min(width, height);
    // Clearing repaints the background (the tray's, through ParentRelative, on the default visual)
    // before it is read back.
    XClearWindow(m_display, m_window);
    if (m_icon == nullptr || size <= 0) {
        XFlush(m_display);
        return;
    }
    const std::vector<std::uint32_t> pixels = m_icon->PixelsArgb(size);
    if (pixels.size() != static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {
        return;
    }
    // The background as the tray painted it, so that the icon's soft edges blend into it.
    XImage* image = XGetImage(m_display, m_window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        image = PlainBackground(attributes);
    }
    if (image == nullptr) {
        return;
    }
    const int left = (width - size) / 2;
    const int top = (height - size) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const std::uint32_t pixel = pixels[static_cast<std::size_t>(y * size + x)];
            // Fully transparent pixels are skipped and leave the background as read.
            if ((pixel >> 24) != 0) {
                XPutPixel(image, left + x, top + y, Blend(pixel, XGetPixel(image, left + x, top + y)));
            }
        }
    }
    // The whole window is written back, the background around the icon included.
    XPutImage(m_display, m_window, m_gc, image, 0, 0, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XDestroyImage(image);
    XFlush(m_display);
}

}  // namespace platform::x11
