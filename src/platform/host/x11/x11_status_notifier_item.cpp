/*
 * Publishes a StatusNotifierItem on a private connection to the session bus. Start connects,
 * exports the item object, takes a bus name and watches the watcher's name. Each time the watcher
 * appears, the item registers with it, then asks whether a host is registered. Watcher signals
 * about hosts repeat that question. The answers set flags in one heap State shared with every
 * GDBus callback, read through Started, Usable and Reachable, and reported through the changed
 * callback. Stop cancels calls still in flight and takes the connection apart.
 */
#include "platform/host/x11/x11_status_notifier_item.h"

#include "platform/gdi/icon.h"

#include <gio/gio.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace platform::x11 {

namespace {

constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";
// Pixel sizes offered in IconPixmap; a size the icon yields no pixels for is skipped.
constexpr std::array kPixmapSizes{16, 22, 24, 32, 48};

// Exported interface description. Every property is read-only, matching the vtable, which has no
// setter.
constexpr const char* kIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
  </interface>
</node>)xml";

// The session bus as the environment names it (set but empty: none), or the per-user
// socket. Never an autolaunched bus: a bus started just for us would have no tray on it.
std::string SessionBusAddress()
{
    // A variable that is set but empty returns empty, which makes Start fail rather than try the
    // per-user socket.
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address != nullptr) {
        return address;
    }
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        std::error_code error;
        const std::filesystem::path socket = std::filesystem::path(runtime) / "bus";
        // The error_code overload reports a missing or unreadable path as false instead of
        // throwing.
        if (std::filesystem::is_socket(socket, error)) {
            return "unix:path=" + socket.string();
        }
    }
    return {};
}

GDBusInterfaceInfo* ItemInterfaceInfo()
{
    // Parsed once and kept for the life of the process.
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    // A parse failure yields null, and Start then returns false.
    return node != nullptr ? g_dbus_node_info_lookup_interface(node, kItemInterface) : nullptr;
}

// The icon at each size, as (width, height, ARGB32 in network byte order).
GVariant* Pixmaps(const Icon* icon)
{
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(iiay)"));
    if (icon != nullptr) {
        for (const int size : kPixmapSizes) {
            const std::vector<std::uint32_t> pixels = icon->PixelsArgb(size);
            if (pixels.empty()) {
                continue;
            }
            std::vector<std::uint8_t> bytes;
            bytes.reserve(pixels.size() * 4);
            for (const std::uint32_t pixel : pixels) {
                // Shifting the high byte out first gives network order: 0xFF102030 becomes FF 10
                // 20 30.
                bytes.push_back(static_cast<std::uint8_t>(pixel >> 24));
                bytes.push_back(static_cast<std::uint8_t>(pixel >> 16));
                bytes.push_back(static_cast<std::uint8_t>(pixel >> 8));
                bytes.push_back(static_cast<std::uint8_t>(pixel));
            }
            // The bytes are copied into the variant, so the local vector may go out of scope.
            GVariant* data = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, bytes.data(), bytes.size(), 1);
            g_variant_builder_add(&builder, "(ii@ay)", size, size, data);
        }
    }
    // With no icon, or no size with pixels, this is an empty array.
    return g_variant_builder_end(&builder);
}

bool Cancelled(const GError* error)
{
    return error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
}

}  // namespace

// Kept behind a pointer so its address, handed to every GDBus callback as user data, does not
// change.
struct StatusNotifierItem::State {
    Callbacks callbacks;
    GDBusConnection* connection = nullptr;
    GCancellable* cancellable = nullptr;
    std::string busName;
    std::unique_ptr<Icon> icon;
    std::string tip;
    guint objectId = 0;
    guint watchId = 0;
    guint watcherSignalId = 0;
    gulong closedHandler = 0;
    bool watcherPresent = false;
    // A watcher that answered the registration with an error; Usable is false while this holds.
    bool refused = false;
    // Set only by a successful registration reply from the current watcher.
    bool registered = false;
    // Last answer to IsStatusNotifierHostRegistered, together with registered making the item
    // Reachable.
    bool hostPresent = false;
    // Counts the watcher's comings and goings, so that a late answer from a watcher that
    // has gone since is not taken for the new one's.
    unsigned watcherGeneration = 0;

    void Changed() const
    {
        if (callbacks.changed) {
            callbacks.changed();
        }
    }

    // The host sends one call per click, so one call becomes a down and an up event at the same
    // position.
    void Click(TrayClick down, TrayClick up, GVariant* parameters) const
    {
        gint x = 0;
        gint y = 0;
        g_variant_get(parameters, "(ii)", &x, &y);
        if (callbacks.click) {
            callbacks.click(TrayEvent{down, POINT{x, y}});
            callbacks.click(TrayEvent{up, POINT{x, y}});
        }
    }

    void Register();
    void AskForHost();
    void EmitChanges() const;
};

namespace {

// Activate maps to a left click, and ContextMenu and SecondaryActivate to a right click. Scroll
// and any other method are answered with an empty reply and otherwise ignored.
void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method, GVariant* parameters,
                  GDBusMethodInvocation* invocation, gpointer data)
{
    const auto* state = static_cast<StatusNotifierItem::State*>(data);
    const std::string_view name = method;
    if (name == "Activate") {
        state->Click(TrayClick::LeftDown, TrayClick::LeftUp, parameters);
    } else if (name == "ContextMenu" || name == "SecondaryActivate") {
        state->Click(TrayClick::RightDown, TrayClick::RightUp, parameters);
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* OnGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property, GError** error,
                        gpointer data)
{
    const auto* state = static_cast<StatusNotifierItem::State*>(data);
    const std::string_view name = property;
    if (name == "Category") {
        // Title and ToolTip follow the current tip, while the other values are fixed.
        return g_variant_new_string("ApplicationStatus");
    }
    if (name == "Id") {
        return g_variant_new_string("quillet");
    }
    if (name == "Title") {
        return g_variant_new_string(state->tip.c_str());
    }
    if (name == "Status") {
        return g_variant_new_string("Active");
    }
    if (name == "WindowId") {
        return g_variant_new_int32(0);
    }
    if (name == "IconThemePath" || name == "IconName" || name == "OverlayIconName" || name == "AttentionIconName") {
        // All icon names are empty, so a host has only IconPixmap to draw.
        return g_variant_new_string("");
    }
    if (name == "IconPixmap") {
        return Pixmaps(state->icon.get());
    }
    if (name == "ToolTip") {
        GVariantBuilder noPixmaps;
        g_variant_builder_init(&noPixmaps, G_VARIANT_TYPE("a(iiay)"));
        // The tuple is icon name, icon pixmaps, title and description, so the tip shows as the
        // tooltip's title.
        return g_variant_new("(sa(iiay)ss)", "", &noPixmaps, state->tip.c_str(), "");
    }
    if (name == "ItemIsMenu") {
        return g_variant_new_boolean(FALSE);
    }
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", property);
    return nullptr;
}

const GDBusInterfaceVTable kItemVTable{OnMethodCall, OnGetProperty, nullptr, {}};

// The watcher generation at the time of the call, compared when the reply arrives.
struct Registration {
    StatusNotifierItem::State* state;
    unsigned watcherGeneration;
};

void OnRegistered(GObject* source, GAsyncResult* result, gpointer data)
{
    // Owning the Registration here frees it on every path, stale or not.
    const std::unique_ptr<Registration> registration(static_cast<Registration*>(data));
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    // A cancelled call is tested first, so the state of a stopped item is never read through the
    // pointer.
    const bool stale = Cancelled(error) || registration->state->watcherGeneration != registration->watcherGeneration;
    if (stale) {
        g_clear_error(&error);
        if (reply != nullptr) {
            g_variant_unref(reply);
        }
        return;
    }
    auto* state = registration->state;
    state->registered = reply != nullptr;
    // A watcher that refuses the item is no tray for it.
    state->refused = reply == nullptr && state->watcherPresent;
    if (reply != nullptr) {
        g_variant_unref(reply);
        // Only a registered item asks whether a host is there.
        state->AskForHost();
    }
    if (error != nullptr) {
        g_error_free(error);
    }
    // Reported on success and refusal alike, so the owner can choose its tray again.
    state->Changed();
}

void OnHostAnswer(GObject* source, GAsyncResult* result, gpointer data)
{
    GError* error = nullptr;
    GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
    // Only cancellation returns early; any other error counts as no host.
    if (Cancelled(error)) {
        g_error_free(error);
        return;
    }
    auto* state = static_cast<StatusNotifierItem::State*>(data);
    bool host = false;
    if (reply != nullptr) {
        GVariant* value = nullptr;
        g_variant_get(reply, "(v)", &value);
        // A value that is not a boolean counts as no host.
        host = g_variant_is_of_type(value, G_VARIANT_TYPE_BOOLEAN) && g_variant_get_boolean(value) != FALSE;
        g_variant_unref(value);
        g_variant_unref(reply);
    }
    if (error != nullptr) {
        g_error_free(error);
    }
    state->hostPresent = host;
    state->Changed();
}

void OnWatcherSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal, GVariant*,
                     gpointer data)
{
    auto* state = static_cast<StatusNotifierItem::State*>(data);
    // Only signals whose names begin with StatusNotifierHost matter, and only after registration,
    // since before then AskForHost would be asked out of turn.
    if (std::string_view(signal).starts_with("StatusNotifierHost") && state->registered) {
        state->AskForHost();
    }
}

void OnWatcherAppeared(GDBusConnection*, const gchar*, const gchar*, gpointer data)
{
    auto* state = static_cast<StatusNotifierItem::State*>(data);
    // A new generation makes any registration reply still on its way from an earlier watcher
    // stale.
    ++state->watcherGeneration;
    state->watcherPresent = true;
    state->refused = false;
    state->registered = false;
    state->hostPresent = false;
    // Each appearance registers again, because a new watcher does not know the item.
    state->Register();
    state->Changed();
}

void OnWatcherVanished(GDBusConnection*, const gchar*, gpointer data)
{
    auto* state = static_cast<StatusNotifierItem::State*>(data);
    const bool was = state->watcherPresent;
    // The generation also changes here, so a registration reply that is still in flight is
    // dropped.
    ++state->watcherGeneration;
    state->watcherPresent = false;
    state->registered = false;
    state->hostPresent = false;
    // The watch also reports vanishing when no watcher was ever there; no change is reported then.
    if (was) {
        state->Changed();
    }
}

// A closed connection counts as a vanished watcher. Started stays true because the connection is
// kept until Stop.
void OnConnectionClosed(GDBusConnection*, gboolean, GError*, gpointer data)
{
    OnWatcherVanished(nullptr, nullptr, data);
}

// A blocking call. A failed call counts as no owner.
bool HasOwner(GDBusConnection* connection, const char* name)
{
    GVariant* reply = g_dbus_connection_call_sync(connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                  "org.freedesktop.DBus", "NameHasOwner", g_variant_new("(s)", name),
                                                  G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply != nullptr) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    return owned != FALSE;
}

bool RequestName(GDBusConnection* connection, const std::string& name)
{
    // D-Bus RequestName flag and reply codes: do not queue for the name, and the reply meaning the
    // caller is now its primary owner.
    constexpr guint32 kDoNotQueue = 4;
    constexpr guint32 kPrimaryOwner = 1;
    GVariant* reply = g_dbus_connection_call_sync(
        connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", name.c_str(), kDoNotQueue), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr,
        nullptr);
    guint32 answer = 0;
    if (reply != nullptr) {
        g_variant_get(reply, "(u)", &answer);
        g_variant_unref(reply);
    }
    // Any other answer, or a failed call, means the name was not obtained.
    return answer == kPrimaryOwner;
}

}  // namespace

void StatusNotifierItem::State::Register()
{
    // The Registration is freed by OnRegistered. The cancellable lets Stop abandon the call.
    g_dbus_connection_call(connection, kWatcherName, kWatcherPath, kWatcherInterface, "RegisterStatusNotifierItem",
                           g_variant_new("(s)", busName.c_str()), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, cancellable,
                           OnRegistered, new Registration{this, watcherGeneration});
}

void StatusNotifierItem::State::AskForHost()
{
    // Reads the watcher's IsStatusNotifierHostRegistered property through the standard Properties
    // interface; the reply lands in OnHostAnswer.
    g_dbus_connection_call(connection, kWatcherName, kWatcherPath, "org.freedesktop.DBus.Properties", "Get",
                           g_variant_new("(ss)", kWatcherInterface, "IsStatusNotifierHostRegistered"),
                           G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable, OnHostAnswer, this);
}

void StatusNotifierItem::State::EmitChanges() const
{
    for (const char* signal : {"NewIcon", "NewToolTip", "NewTitle"}) {
        // A null destination broadcasts the signals; they announce that the icon, tooltip and
        // title should be read again.
        g_dbus_connection_emit_signal(connection, nullptr, kItemPath, kItemInterface, signal, nullptr, nullptr);
    }
}

StatusNotifierItem::StatusNotifierItem(Callbacks callbacks) : m_state(std::make_unique<State>())
{
    m_state->callbacks = std::move(callbacks);
}

StatusNotifierItem::~StatusNotifierItem()
{
    Stop();
}

// Returns false when already started, when no session bus or interface description is available,
// or when connecting or exporting the object fails. In those cases nothing is kept.
bool StatusNotifierItem::Start(HICON icon, std::string_view tip)
{
    State& state = *m_state;
    if (state.connection != nullptr) {
        return false;
    }
    const std::string address = SessionBusAddress();
    GDBusInterfaceInfo* interfaceInfo = ItemInterfaceInfo();
    if (address.empty() || interfaceInfo == nullptr) {
        return false;
    }
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    if (connection == nullptr) {
        return false;
    }
    // A bus that goes away ends the item, never the program.
    g_dbus_connection_set_exit_on_close(connection, FALSE);
    // The requested well-known name joins the process id and a fixed suffix.
    state.busName = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-1";
    state.objectId = g_dbus_connection_register_object(connection, kItemPath, interfaceInfo, &kItemVTable, &state,
                                                       nullptr, nullptr);
    if (state.objectId == 0) {
        // The connection is closed and released here, because state.connection has not been set
        // yet.
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
        return false;
    }
    // The name can be taken where process ids repeat (another PID namespace); watchers
    // take the connection's own name as well.
    if (!RequestName(connection, state.busName)) {
        // Falls back to the connection's unique name whenever the well-known name is not granted.
        state.busName = g_dbus_connection_get_unique_name(connection);
    }
    state.connection = connection;
    state.cancellable = g_cancellable_new();
    state.icon = icon != nullptr ? icon->Clone() : nullptr;
    state.tip = tip;
    // Known at once, so that the caller need not show another tray's icon in between;
    // registering waits for the watch's first answer.
    state.watcherPresent = HasOwner(connection, kWatcherName);
    state.refused = false;
    // Routes an unexpected close of the bus to OnConnectionClosed.
    state.closedHandler = g_signal_connect(connection, "closed", G_CALLBACK(OnConnectionClosed), &state);
    // Any sender's signals on the watcher interface and path are received; OnWatcherSignal filters
    // them by name.
    state.watcherSignalId = g_dbus_connection_signal_subscribe(connection, nullptr, kWatcherInterface, nullptr,
                                                            kWatcherPath, nullptr, G_DBUS_SIGNAL_FLAGS_NONE,
                                                            OnWatcherSignal, &state, nullptr);
    // The watch reports the watcher's current state first, then each appearance and vanishing.
    state.watchId = g_bus_watch_name_on_connection(connection, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                                                   OnWatcherAppeared, OnWatcherVanished, &state, nullptr);
    return true;
}

void StatusNotifierItem::Update(HICON icon, std::string_view tip)
{
    State& state = *m_state;
    // Icon and tip are stored even when not started, but Start replaces them with its own
    // arguments.
    state.icon = icon != nullptr ? icon->Clone() : nullptr;
    state.tip = tip;
    if (state.connection != nullptr) {
        state.EmitChanges();
    }
}

void StatusNotifierItem::Stop()
{
    State& state = *m_state;
    if (state.connection == nullptr) {
        return;
    }
    // Cancelling first makes replies still in flight finish as cancelled, so their handlers return
    // before touching the state.
    g_cancellable_cancel(state.cancellable);
    g_bus_unwatch_name(state.watchId);
    g_dbus_connection_signal_unsubscribe(state.connection, state.watcherSignalId);
    // Disconnected before the close below, so closing here does not run OnConnectionClosed.
    g_signal_handler_disconnect(state.connection, state.closedHandler);
    g_dbus_connection_unregister_object(state.connection, state.objectId);
    // Closing gives the name back, which tells the watcher that the item has gone.
    g_dbus_connection_close_sync(state.connection, nullptr, nullptr);
    g_object_unref(state.connection);
    g_object_unref(state.cancellable);
    state.connection = nullptr;
    state.cancellable = nullptr;
    state.watchId = state.watcherSignalId = state.objectId = 0;
    state.closedHandler = 0;
    // busName and tip stay as they were; the next Start sets both again.
    state.watcherPresent = state.refused = state.registered = state.hostPresent = false;
    state.icon.reset();
}

bool StatusNotifierItem::Started() const
{
    return m_state->connection != nullptr;
}

bool StatusNotifierItem::Usable() const
{
    // Registration is not needed: a present watcher that has not refused the item is enough for it
    // to be chosen.
    return m_state->connection != nullptr && m_state->watcherPresent && !m_state->refused;
}

bool StatusNotifierItem::Reachable() const
{
    // True only after the current watcher accepted the item and reported a registered host.
    return m_state->registered && m_state->hostPresent;
}

const std::string& StatusNotifierItem::BusName() const
{
    return m_state->busName;
}

}  // namespace platform::x11
