/*
 * Makes the signed-in user's holders on lookup and tears them down together. find() runs a type's
 * factory and records the result twice, in m_made for later lookups and in m_madeOrder for the
 * order of destruction. end() closes the holders, passes their ownership to a Retired, clears the
 * stored keys not marked as kept, runs the end steps and then announces the new generation.
 */
#include "session_scope.h"

#include "persisted_state_store.h"
#include "provider.h"

#include "core/utils/json_file_store.h"

#include <QLoggingCategory>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace vorna {

namespace {

Q_LOGGING_CATEGORY(lcSessionScope, "vorna.session.scope")

}  // namespace

// The closed holders of an ended session, destroyed once the objects that may still use
// them are gone.
class SessionScope::Retired final : public QObject
{
public:
    Retired(std::vector<std::shared_ptr<void>> holders, std::vector<QPointer<QObject>> outgoing)
        : m_holders(std::move(holders))
    {
        for (const QPointer<QObject> &object : outgoing) {
            if (!object)
                continue;
            // destroyed() is emitted from inside the object's destructor; the queued connection
            // moves the check to a later turn, when that destructor has finished.
            m_outgoing.push_back(object);
            connect(object, &QObject::destroyed, this, &Retired::goWhenUnused,
                    Qt::QueuedConnection);
        }
        // Covers a list that is empty or holds only null pointers, for which no destroyed() signal
        // would arrive.
        QTimer::singleShot(0, this, &Retired::goWhenUnused);
    }
    ~Retired() override
    {
        // Popped from the back because a vector does not specify the order in which its own
        // destructor destroys the elements.
        while (!m_holders.empty())
            m_holders.pop_back();
    }

private:
    void goWhenUnused()
    {
        const bool used =
            std::any_of(m_outgoing.begin(), m_outgoing.end(),
                        [](const QPointer<QObject> &object) { return !object.isNull(); });
        if (!used)
            deleteLater();
    }

    std::vector<std::shared_ptr<void>> m_holders;
    std::vector<QPointer<QObject>> m_outgoing;
};

SessionScope::SessionScope() = default;

SessionScope::~SessionScope()
{
    for (const QPointer<Retired> &retired : m_retired)
        delete retired.data();
    // m_made shares ownership with m_madeOrder; emptied first, it leaves the pops below to release
    // the holders, latest first.
    m_made.clear();
    while (!m_madeOrder.empty())
        m_madeOrder.pop_back();
}

int SessionScope::retiredCount() const
{
    return int(std::count_if(m_retired.begin(), m_retired.end(),
                             [](const QPointer<Retired> &retired) { return !retired.isNull(); }));
}

std::vector<std::type_index> SessionScope::providedTypes() const
{
    std::vector<std::type_index> types;
    types.reserve(m_factories.size());
    for (const auto &[type, make] : m_factories)
        types.push_back(type);
    return types;
}

void *SessionScope::find(std::type_index type)
{
    if (const auto it = m_made.find(type); it != m_made.end())
        return it->second.value;
    const auto factory = m_factories.find(type);
    // While a session ends nothing of it is made again.
    if (factory == m_factories.end() || m_ending)
        return nullptr;
    // The factory may look up other types: if A's factory asks for B, B is pushed before A, so the
    // reverse order destroys A while B still exists.
    Made made = factory->second();
    m_madeOrder.push_back(made.owned);
    void *value = made.value;
    m_made.emplace(type, std::move(made));
    return value;
}

void SessionScope::end()
{
    if (m_ending)
        return;
    // While the holders close, find() still returns those already made but makes none, so nothing
    // is inserted into m_made under the loop below.
    m_ending = true;
    for (auto &[type, made] : m_made) {
        if (made.close)
            made.close();
    }
    m_made.clear();
    std::vector<std::shared_ptr<void>> holders = std::exchange(m_madeOrder, {});
    m_retired.erase(
        std::remove_if(m_retired.begin(), m_retired.end(),
                       [](const QPointer<Retired> &retired) { return retired.isNull(); }),
        m_retired.end());
    if (!holders.empty())
        m_retired.push_back(new Retired(
            std::move(holders), m_outgoing ? m_outgoing() : std::vector<QPointer<QObject>>{}));
    // Comes after the closes, so an entry written while a holder closes is removed as well.
    if (JsonFileStore *store = PersistedStateStore::current()) {
        for (const QString &key : store->keys()) {
            if (!m_keptKeys.contains(key))
                store->remove(key);
        }
        if (!store->flush())
            qCWarning(lcSessionScope, "the persisted states could not be written");
    }
    // An exception is logged and the loop goes on, so one failing step neither skips the others
    // nor keeps the generation from advancing.
    for (const auto &step : m_endSteps) {
        try {
            step();
        } catch (const std::exception &error) {
            qCWarning(lcSessionScope, "an end step failed: %s", error.what());
        } catch (...) {
            qCWarning(lcSessionScope, "an end step failed");
        }
    }
    ++m_generation;
    // Cleared before the listeners are told, so one that looks its holder up again gets a fresh
    // one instead of null.
    m_ending = false;
    // This copy keeps the list alive if a listener destroys the scope.
    const auto listeners = m_ended;
    listeners->notify(m_generation);
}

void endSession(const QWidget *context)
{
    if (!context)
        return;
    if (SessionScope *session = ProviderScope::find<SessionScope>(context))
        session->end();
}

}  // namespace vorna
