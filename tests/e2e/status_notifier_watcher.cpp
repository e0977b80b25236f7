/*
 * Serves the org.kde.StatusNotifierWatcher interface on its own bus connection. Start connects,
 * exports the object described by the introspection XML, subscribes to StatusNotifierItem signals
 * from any sender and claims the watcher's well-known name. Registered items are stored in order
 * and announced by signal, and property reads are answered from those items and the host flag.
 * Fetch sends Properties.Get calls whose replies land in a shared Answers map. ForgetProperties
 * swaps that map for a fresh one, so late replies find nothing to write to.
 */
#include "status_notifier_watcher.h"

namespace e2e {

namespace {

constexpr const char* kWatcherIntrospection = R"xml(<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
</node>)xml";

constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kWatcherInterface = "org.kde.StatusNotifierWatcher";

}  // namespace

// Carries one asynchronous Get to OnProperty. The weak pointer lets the reply be dropped when the
// Answers it was sent for no longer exist.
struct TestStatusWatcher::Fetching {
    std::weak_ptr<Answers> answers;
    std::string property;
};

TestStatusWatcher::Answers::~Answers()
{
    // The map owns one reference to each stored value, taken over from the reply in OnProperty.
    for (auto& [name, value] : values) {
        g_variant_unref(value);
    }
}

struct WatcherCallbacks {
    static void OnMethodCall(GDBusConnection* connection, const gchar*, const gchar*, const gchar*, const gchar* method,
                             GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
    {
        auto* watcher = static_cast<TestStatusWatcher*>(data);
        // Every method call gets an empty reply. Only item registration changes state;
        // RegisterStatusNotifierHost is accepted and ignored.
        if (std::string_view(method) == "RegisterStatusNotifierItem") {
            const gchar* service = nullptr;
            // The &s format borrows the string from parameters, so it is copied into m_items
            // before the invocation is answered.
            g_variant_get(parameters, "(&s)", &service);
            watcher->m_items.emplace_back(service);
            g_dbus_connection_emit_signal(connection, nullptr, kWatcherPath, kWatcherInterface,
                                          "StatusNotifierItemRegistered", g_variant_new("(s)", service), nullptr);
        }
        // The invocation must be answered exactly once. A null value sends an empty reply, which
        // fits both methods, since neither has out arguments.
        g_dbus_method_invocation_return_value(invocation, nullptr);
    }

    static GVariant* OnGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* property,
                                   GError**, gpointer data)
    {
        const auto* watcher = static_cast<TestStatusWatcher*>(data);
        const std::string_view name = property;
        if (name == "IsStatusNotifierHostRegistered") {
            return g_variant_new_boolean(watcher->m_hostRegistered ? TRUE : FALSE);
        }
        if (name == "ProtocolVersion") {
            return g_variant_new_int32(0);
        }
        // Any other name falls through to the item list. GDBus only asks for properties declared
        // in the introspection data, so this is RegisteredStatusNotifierItems.
        GVariantBuilder items;
        g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
        for (const std::string& item : watcher->m_items) {
            g_variant_builder_add(&items, "s", item.c_str());
        }
        return g_variant_builder_end(&items);
    }

    static void OnItemSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* signal, GVariant*,
                             gpointer data)
    {
        // Records the member name of each item signal, in arrival order.
        static_cast<TestStatusWatcher*>(data)->m_itemSignals.emplace_back(signal);
    }

    static void OnProperty(GObject* source, GAsyncResult* result, gpointer data)
    {
        // Taking ownership first frees the Fetching on every return path.
        const std::unique_ptr<TestStatusWatcher::Fetching> fetching(static_cast<TestStatusWatcher::Fetching*>(data));
        GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
        // An expired pointer means ForgetProperties ran, or the watcher went, after this call was
        // sent.
        const std::shared_ptr<TestStatusWatcher::Answers> answers = fetching->answers.lock();
        if (answers == nullptr || reply == nullptr) {
            if (reply != nullptr) {
                g_variant_unref(reply);
            }
            return;
        }
        GVariant* value = nullptr;
        // The reply is a tuple holding one variant. The unboxed value carries its own reference,
        // so the reply can be released at once.
        g_variant_get(reply, "(v)", &value);
        g_variant_unref(reply);
        // Fetching the same property again replaces the older answer and releases it.
        GVariant*& slot = answers->values[fetching->property];
        if (slot != nullptr) {
            g_variant_unref(slot);
        }
        slot = value;
    }
};

namespace {

// No property setter is given, so the properties are read-only on the bus.
const GDBusInterfaceVTable kWatcherVTable{WatcherCallbacks::OnMethodCall, WatcherCallbacks::OnGetProperty, nullptr,
                                          {}};

}  // namespace

std::unique_ptr<TestStatusWatcher> TestStatusWatcher::Start(const std::string& address, bool hostRegistered,
                                                            std::string* error)
{
    // Parsed once and shared by every watcher this process starts.
    static GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kWatcherIntrospection, nullptr);
    std::unique_ptr<TestStatusWatcher> watcher(new TestStatusWatcher());
    watcher->m_hostRegistered = hostRegistered;
    GError* failure = nullptr;
    // These two flags make this an ordinary bus client, which authenticates and registers with the
    // bus to get a unique name.
    watcher->m_connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &failure);
    if (watcher->m_connection == nullptr) {
        *error = failure != nullptr ? failure->message : "no connection";
        g_clear_error(&failure);
        return nullptr;
    }
    // Without this, GLib would end the test process when the bus connection closes.
    g_dbus_connection_set_exit_on_close(watcher->m_connection, FALSE);
    watcher->m_object = g_dbus_connection_register_object(watcher->m_connection, kWatcherPath,
                                                          g_dbus_node_info_lookup_interface(node, kWatcherInterface),
                                                          &kWatcherVTable, watcher.get(), nullptr, nullptr);
    watcher->m_itemSignalSubscription = g_dbus_connection_signal_subscribe(
        watcher->m_connection, nullptr, "org.kde.StatusNotifierItem", nullptr, nullptr, nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, WatcherCallbacks::OnItemSignal, watcher.get(), nullptr);
    // Flag 4 asks the bus not to queue the request. A reply of 1 means this connection became the
    // primary owner; anything else, a failed call included, is reported.
    GVariant* reply = g_dbus_connection_call_sync(
        watcher->m_connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
        g_variant_new("(su)", "org.kde.StatusNotifierWatcher", 4u), G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1,
        nullptr, &failure);
    guint32 answer = 0;
    if (reply != nullptr) {
        g_variant_get(reply, "(u)", &answer);
        g_variant_unref(reply);
    }
    if (answer != 1) {
        *error = failure != nullptr ? failure->message : "the watcher's name is taken";
        g_clear_error(&failure);
        return nullptr;
    }
    return watcher;
}

TestStatusWatcher::~TestStatusWatcher()
{
    if (m_connection != nullptr) {
        g_dbus_connection_signal_unsubscribe(m_connection, m_itemSignalSubscription);
        g_dbus_connection_unregister_object(m_connection, m_object);
        g_dbus_connection_close_sync(m_connection, nullptr, nullptr);
        g_object_unref(m_connection);
    }
}

void TestStatusWatcher::RegisterHost()
{
    // Property reads from now on report a host as registered.
    m_hostRegistered = true;
    g_dbus_connection_emit_signal(m_connection, nullptr, kWatcherPath, kWatcherInterface, "StatusNotifierHostRegistered",
                                  nullptr, nullptr);
}

void TestStatusWatcher::Click(const std::string& service, const char* method, int x, int y)
{
    // Fire and forget: no reply is awaited or examined, and x and y go as two int32 values.
    g_dbus_connection_call(m_connection, service.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", method,
                           g_variant_new("(ii)", x, y), nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr, nullptr);
}

void TestStatusWatcher::Fetch(const std::string& service, const char* property)
{
    // The heap-allocated Fetching is freed by OnProperty and holds only a weak reference to the
    // current Answers.
    g_dbus_connection_call(m_connection, service.c_str(), "/StatusNotifierItem", "org.freedesktop.DBus.Properties",
                           "Get", g_variant_new("(ss)", "org.kde.StatusNotifierItem", property), G_VARIANT_TYPE("(v)"),
                           G_DBUS_CALL_FLAGS_NONE, -1, nullptr, WatcherCallbacks::OnProperty,
                           new Fetching{m_answers, property});
}

GVariant* TestStatusWatcher::Property(const std::string& property) const
{
    // The returned pointer stays valid until the same property is fetched again, ForgetProperties
    // runs, or the watcher is destroyed.
    const auto found = m_answers->values.find(property);
    return found != m_answers->values.end() ? found->second : nullptr;
}

void TestStatusWatcher::ForgetProperties()
{
    // The map is replaced rather than cleared, so replies still in flight for the old map find it
    // gone and are dropped.
    m_answers = std::make_shared<Answers>();
}

}  // namespace e2e
