#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace vorna {

class SessionScope;

// Values provided to a widget and everything below it, found by type from any widget of
// that subtree: the process-wide holders, the localization object, the theme. A test
// mounts a page under a scope of its own to give it other values.
class ProviderScope final : public QObject
{
    Q_OBJECT

public:
    // The scope that belongs to host, made on first use.
    static ProviderScope &of(QWidget *host);

    ~ProviderScope() override;

    template <typename T> void provide(T *value) { m_values[std::type_index(typeid(T))] = value; }

    // A value of type T that the scope makes with make when it is first looked up and owns
    // from then on; the values it made go in the reverse order of their making.
    template <typename T> void provideLazy(std::function<std::unique_ptr<T>()> make)
    {
        m_factories[std::type_index(typeid(T))] = [this, make = std::move(make)]() -> void * {
            std::unique_ptr<T> made = make();
            T *value = made.get();
            m_owned.push_back(std::shared_ptr<void>(
                made.release(), [](void *owned) { delete static_cast<T *>(owned); }));
            return value;
        };
    }
    // Whether the value of type T is there: provided, or lazily made already.
    template <typename T> bool holds() const
    {
        return m_values.contains(std::type_index(typeid(T)));
    }
    // How many values the scope has made on lookup.
    int madeCount() const { return int(m_owned.size()); }

    // Values not provided here or above host are looked up from context on: an overlay
    // parented to the window (a sheet) sees what the page it was opened from sees.
    void continueLookupAt(QWidget *context) { m_continueAt = context; }

    template <typename T> void remove() { m_values.erase(std::type_index(typeid(T))); }

    // Holders of the signed-in user that this scope does not provide itself are looked up
    // in session, which makes them for the session in force.
    void provideSession(SessionScope *session) { m_session = session; }

    // The nearest value of type T at context or above it; null when none is provided.
    template <typename T> static T *find(const QWidget *context)
    {
        return static_cast<T *>(findValue(context, std::type_index(typeid(T))));
    }

private:
    explicit ProviderScope(QWidget *host);
    static void *findValue(const QWidget *context, std::type_index type);

    std::unordered_map<std::type_index, void *> m_values;
    std::unordered_map<std::type_index, std::function<void *()>> m_factories;
    std::vector<std::shared_ptr<void>> m_owned;
    QPointer<QWidget> m_continueAt;
    SessionScope *m_session = nullptr;
    // The widget the scope belongs to, for as long as the scope lives (it is a child of it).
    const QWidget *m_host;
};

// The nearest value of type T above context; it must be provided (a programming error
// otherwise, like a page mounted outside the root widget).
template <typename T> T &read(const QWidget *context)
{
    T *value = ProviderScope::find<T>(context);
    if (!value)
        qFatal("read: no %s is provided above the widget", typeid(T).name());
    return *value;
}

}  // namespace vorna
