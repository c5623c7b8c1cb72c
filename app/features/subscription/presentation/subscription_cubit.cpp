/*
 * Holds the user's alert list and publishes each step of reading or changing it as a state.
 * subscribe and unsubscribe wrap their input in a write object and pass it to the shared write,
 * which runs it through the intent stored under its figures and then calls refresh. refresh
 * numbers its reads so that only the newest one publishes. The last loaded list is kept apart from
 * the state, so it survives loading and errors until logout.
 */
#include "subscription_cubit.h"

#include "core/bloc/owner.h"

#include <algorithm>

namespace vorna {

using nlohmann::ordered_json;

namespace {

// A new alert; none carries a key: a lost answer is settled by finding it in the list.
struct SubscribeWrite
{
    using Value = bool;
    SubscriptionRepository repository;
    QString kind;
    ordered_json scope;

    // This text is the key in m_intents, so it has to hold everything that tells one alert from
    // another: both the kind and the full scope.
    QString figures() const
    {
        return QStringLiteral("subscribe ") + kind + QLatin1Char(' ') +
               QString::fromStdString(scope.dump());
    }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const SubscriptionRepository writer = repository;
        co_await writer.subscribe(kind, scope);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        // Copies are taken before the first suspension, so the comparison after the read does not
        // depend on this struct's members.
        const QString wantedKind = kind;
        const ordered_json wantedScope = scope;
        const SubscriptionRepository reader = repository.fresh();
        const std::vector<SubscriptionModel> items = co_await reader.listMine();
        const bool found = std::any_of(items.begin(), items.end(), [&](const auto &alert) {
            return alert.kind == wantedKind && alert.scope == wantedScope;
        });
        // An alert that is not listed gives no value instead of false: the list does not confirm
        // the write.
        co_return found ? std::optional<bool>(true) : std::nullopt;
    }
};

// The end of an alert: done once it is no longer listed.
struct UnsubscribeWrite
{
    using Value = bool;
    SubscriptionRepository repository;
    QString id;

    QString figures() const { return QStringLiteral("unsubscribe ") + id; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt) const
    {
        const SubscriptionRepository writer = repository;
        co_await writer.unsubscribe(id);
        co_return true;
    }
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt) const
    {
        const QString wanted = id;
        const SubscriptionRepository reader = repository.fresh();
        const std::vector<SubscriptionModel> items = co_await reader.listMine();
        const bool listed = std::any_of(items.begin(), items.end(),
                                        [&](const auto &alert) { return alert.id == wanted; });
        // The reverse of SubscribeWrite: a missing id confirms the deletion, a listed one confirms
        // nothing.
        co_return listed ? std::nullopt : std::optional<bool>(true);
    }
};

}  // namespace

SubscriptionCubit::SubscriptionCubit(SubscriptionRepository repository)
    : Cubit(SubscriptionInitial{})
    , m_repository(std::move(repository))
{}

QCoro::Task<void> SubscriptionCubit::refresh()
{
    const Owner owner = this->owner();
    // Two overlapping reads get, say, 1 and 2. When the first one's answer comes, the member is
    // already 2, so that answer is dropped and cannot replace the newer list.
    const quint64 generation = ++m_readGeneration;
    emit(SubscriptionLoading{});
    const SubscriptionRepository repository = m_repository.fresh().ownedBy(owner);
    QCoro::Task<std::vector<SubscriptionModel>> listing = asApiFailure(repository.listMine());
    Outcome<std::vector<SubscriptionModel>> items = co_await owner.attempt(std::move(listing));
    if (generation != m_readGeneration)
        co_return;
    // A failed read leaves m_lastLoaded as it was.
    if (!items)
        co_return emit(SubscriptionError{items.error().code()});
    // Stored before the state is published, so a listener that asks for lastLoaded sees the new
    // list. It is a copy, because the next line moves the items away.
    m_lastLoaded = *items;
    emit(SubscriptionLoaded{std::move(*items)});
}

WriteIntent *SubscriptionCubit::idleIntent(const QString &figures)
{
    // A map keeps its elements in place, so the returned pointer stays valid while other writes
    // add intents of their own.
    WriteIntent &intent = m_intents[figures];
    return intent.running() ? nullptr : &intent;
}

template <typename Write> QCoro::Task<void> SubscriptionCubit::write(Write write)
{
    const Owner owner = this->owner();
    // Taken before the write is moved into run, since the key is needed again to erase the intent.
    const QString figures = write.figures();
    WriteIntent *intent = idleIntent(figures);
    if (!intent)
        co_return;
    // A count and not a flag, because writes with different figures may overlap: with two running,
    // the first to end leaves 1 and busy stays true.
    ++m_writing;
    emit(SubscriptionLoading{});
    const WriteResult<bool> result = co_await intent->run(owner, std::move(write));
    --m_writing;
    // After a failure the intent stays in the map, so the same press finds it again with what it
    // knows of the earlier attempt.
    if (!result.written())
        co_return emit(SubscriptionError{result.code()});
    // An intent with nothing pending is dropped, so the map does not grow with every write. The
    // pointer is dead after this.
    if (!intent->pending())
        m_intents.erase(figures);
    co_await owner.call(refresh());
}

QCoro::Task<void> SubscriptionCubit::subscribe(QString kind, ordered_json scope)
{
    SubscribeWrite creating{m_repository, std::move(kind), std::move(scope)};
    return write(std::move(creating));
}

QCoro::Task<void> SubscriptionCubit::unsubscribe(QString id)
{
    UnsubscribeWrite deleting{m_repository, std::move(id)};
    return write(std::move(deleting));
}

std::optional<std::vector<SubscriptionModel>> SubscriptionCubit::loaded() const
{
    if (const auto *list = state().as<SubscriptionLoaded>())
        return list->items;
    return std::nullopt;
}

bool SubscriptionCubit::busy() const
{
    // Both tests are needed: the refresh after one write can publish a loaded list while another
    // write still runs, and then only the count shows it.
    return m_writing > 0 || state().is<SubscriptionLoading>();
}

std::optional<QString> SubscriptionCubit::failureCode() const
{
    if (const auto *failed = state().as<SubscriptionError>())
        return failed->code;
    return std::nullopt;
}

Subscription SubscriptionCubit::onChange(std::function<void()> changed)
{
    return listen([changed = std::move(changed)](const SubscriptionState &) { changed(); });
}

void SubscriptionCubit::clearForLogout()
{
    // Raising the generation makes a read still under way end without publishing, so it cannot
    // bring the old user's list back.
    ++m_readGeneration;
    m_lastLoaded.reset();
    emit(SubscriptionInitial{});
}

}  // namespace vorna
