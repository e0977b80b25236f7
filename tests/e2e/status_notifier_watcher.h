// A StatusNotifierWatcher, and the host that shows its items, written for the tests: it
// keeps the services that register, reads their properties, records their signals, and
// calls them as a panel does when the user clicks. It has its own connection to the bus;
// its work is dispatched from the default GLib main context, so it runs while the host
// under test waits for events (every call here is asynchronous for that reason).
#pragma once

#include <gio/gio.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

class TestStatusWatcher {
public:
    // nullptr, with the reason, when the bus refuses the connection or the name.
    static std::unique_ptr<TestStatusWatcher> Start(const std::string& address, bool hostRegistered,
                                                    std::string* error);
    // Closes the connection, so the watcher's name goes as it does when a panel exits.
    ~TestStatusWatcher();
    TestStatusWatcher(const TestStatusWatcher&) = delete;
    TestStatusWatcher& operator=(const TestStatusWatcher&) = delete;

    [[nodiscard]] const std::vector<std::string>& Items() const { return m_items; }
    // A host starts showing items now.
    void RegisterHost();

    // Calls `method` (x, y) on the item `service`.
    void Click(const std::string& service, const char* method, int x, int y);
    // Asks `service` for `property`; the answer appears in Property() once it comes.
    void Fetch(const std::string& service, const char* property);
    // The last answer for `property` (nullptr while none came); owned by this object.
    [[nodiscard]] GVariant* Property(const std::string& property) const;
    void ForgetProperties();
    // The names of the signals that items sent.
    [[nodiscard]] const std::vector<std::string>& ItemSignals() const { return m_itemSignals; }

    struct Fetching;
    // The answers; shared with the calls still on their way, which may outlive the watcher.
    struct Answers {
        std::map<std::string, GVariant*> values;
        ~Answers();
    };

private:
    TestStatusWatcher() = default;

    GDBusConnection* m_connection = nullptr;
    guint m_object = 0;
    guint m_itemSignalSubscription = 0;
    bool m_hostRegistered = false;
    std::vector<std::string> m_items;
    std::vector<std::string> m_itemSignals;
    std::shared_ptr<Answers> m_answers = std::make_shared<Answers>();

    friend struct WatcherCallbacks;
};

}  // namespace e2e
