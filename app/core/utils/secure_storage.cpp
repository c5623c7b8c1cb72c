/*
 * Keeps credentials in the platform store under keys made of the install run and a name, with the
 * session tokens also held in memory. A read settles a first run, then tries memory, then the
 * channel; a write drops the remembered value, changes the store and remembers the new value only
 * after that succeeds. m_changes counts drops and run switches, so a result overtaken while it was
 * awaited is not remembered. Ending a session raises the generation, empties the caches, moves to
 * a new run and deletes what the old one held.
 */
#include "secure_storage.h"

#include "clock.h"
#include "get_set_storage.h"
#include "json_file_store.h"
#include "session_cache.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

// These texts end the keys in the platform store, so changing one makes the values already saved
// under it unreachable.
const QString kAccessTokenV2 = QStringLiteral("accessTokenV2");
const QString kRefreshTokenV2 = QStringLiteral("refreshTokenV2");
const QString kAccessToken = QStringLiteral("accessToken");
const QString kRefreshToken = QStringLiteral("refreshToken");
const QString kStashedAccessTokenV2 = QStringLiteral("stashedAccessTokenV2");
const QString kStashedRefreshTokenV2 = QStringLiteral("stashedRefreshTokenV2");
const QString kExtraCredentials = QStringLiteral("extraCredentials");

// The session tokens, read on every request and therefore kept in memory.
bool isRemembered(const QString &name)
{
    // The stashed tokens and the saved credentials are not listed, so reading them goes to the
    // channel each time.
    return name == kAccessTokenV2 || name == kRefreshTokenV2 || name == kAccessToken ||
           name == kRefreshToken;
}

// Left by installations that kept the legacy tokens under the first run.
const QStringList kFirstRunLeftovers = {QStringLiteral("run_0_accessToken"),
                                        QStringLiteral("run_0_refreshToken")};

// The platform store reports an item that is already there (macOS/iOS errSecDuplicateItem
// and the wording other stores use).
bool isDuplicateItem(const engine::MethodFailure &failure)
{
    // Lower-cased because the wording is matched without regard to case; the code must match
    // exactly.
    const QString message = failure.message().toLower();
    return failure.code() == QLatin1String("-25299") ||
           message.contains(QLatin1String("already exists")) ||
           message.contains(QLatin1String("duplicate"));
}

ordered_json keyArguments(const QString &key)
{
    // nlohmann turns a braced list of pairs that each start with a string into an object, here
    // {"key": ...}, not an array.
    return {{"key", key.toStdString()}};
}

ordered_json writeArguments(const QString &key, const QString &value)
{
    return {{"key", key.toStdString()}, {"value", value.toStdString()}};
}

}  // namespace

SecureStorage::SecureStorage() = default;

SecureStorage &secureStorage()
{
    // Never deleted, so no destructor runs at exit and the reference stays valid during static
    // destruction.
    static SecureStorage *instance = new SecureStorage;  // lives for the process
    return *instance;
}

// With "run_1000" current and the clock at 900 or 1000, the result is "run_1001"; at 2000 it is
// "run_2000". A name without a number after "run_" is not compared, and the time is used as it is.
QString SecureStorage::newRunIdentifier(const QString &current)
{
    qint64 next = Clock::current().now().toMSecsSinceEpoch();
    bool numbered = false;
    const qint64 last = current.startsWith(QLatin1String("run_"))
                            ? QStringView(current).mid(4).toLongLong(&numbered)
                            : 0;
    // A run that kept its name would keep the values that the switch leaves behind.
    if (numbered && next <= last)
        next = last + 1;
    return QStringLiteral("run_") + QString::number(next);
}

// Clearing a run deletes just the names listed here, so a new name stored under a run must be
// added or its value stays behind.
const QStringList &SecureStorage::runScopedNames()
{
    static const QStringList names = {
        kAccessTokenV2,        kRefreshTokenV2,        kAccessToken,     kRefreshToken,
        kStashedAccessTokenV2, kStashedRefreshTokenV2, kExtraCredentials};
    return names;
}

// The returned reference is to the cached member, which a later call may overwrite once the
// store's revision has moved.
const SecureStorage::RunView &SecureStorage::runView() const
{
    const GetSetStorage storage;
    if (const quint64 revision = storage.store().revision(); revision != m_runView.storeRevision) {
        QString run = storage.getSecureStorageRun();
        // Built here once per revision, so that looking up the remembered access token needs no
        // string building.
        QString accessKey = run + u'_' + kAccessTokenV2;
        m_runView = {revision, std::move(run), storage.getIsFirstRun(), std::move(accessKey)};
    }
    return m_runView;
}

// Name "accessToken" in run "run_1000" gives "run_1000_accessToken". The result depends on the run
// at the time of the call, so a key taken before a run switch still names the old run.
QString SecureStorage::keyOf(const QString &name) const
{
    return runView().run + u'_' + name;
}

QCoro::Task<ordered_json> SecureStorage::call(QString method, ordered_json arguments)
{
    // Looked up per call: the engine's messenger, or the one a test installed.
    engine::MethodChannel channel(QString::fromLatin1(channels::kSecureStorage),
                                  engine::ChannelSide::App);
    // Awaited here rather than returned as a task, which keeps the channel alive in this coroutine
    // until the answer arrives.
    co_return co_await channel.invokeMethod(std::move(method), std::move(arguments));
}

QCoro::Task<QString> SecureStorage::getAccessTokenV2()
{
    return read(kAccessTokenV2);
}

std::optional<QString> SecureStorage::rememberedAccessTokenV2() const
{
    const RunView &view = runView();
    // On a first run the next read switches runs, so nothing held now may answer for it.
    if (view.firstRun)
        return std::nullopt;
    // A remembered empty text is returned as such and means that no token is stored; only a
    // missing entry gives nullopt.
    if (const auto it = m_remembered.constFind(view.accessTokenV2Key); it != m_remembered.cend())
        return *it;
    return std::nullopt;
}

QCoro::Task<QString> SecureStorage::getRefreshTokenV2()
{
    return read(kRefreshTokenV2);
}

QCoro::Task<QString> SecureStorage::getAccessToken()
{
    return read(kAccessToken);
}

QCoro::Task<QString> SecureStorage::getRefreshToken()
{
    return read(kRefreshToken);
}

QCoro::Task<void> SecureStorage::setAccessTokenV2(QString token)
{
    return write(kAccessTokenV2, std::move(token));
}

QCoro::Task<void> SecureStorage::setRefreshTokenV2(QString token)
{
    return write(kRefreshTokenV2, std::move(token));
}

QCoro::Task<void> SecureStorage::setAccessToken(QString token)
{
    return write(kAccessToken, std::move(token));
}

QCoro::Task<void> SecureStorage::setRefreshToken(QString token)
{
    return write(kRefreshToken, std::move(token));
}

QCoro::Task<void> SecureStorage::stashTokens(QString accessToken, QString refreshToken)
{
    // Raised before the first await, so work begun under the previous user can already tell that
    // it is out of date.
    ++m_sessionGeneration;
    co_await writeAfterDelete(keyOf(kStashedAccessTokenV2), std::move(accessToken));
    co_await writeAfterDelete(keyOf(kStashedRefreshTokenV2), std::move(refreshToken));
}

QCoro::Task<std::pair<QString, QString>> SecureStorage::readStashedTokens()
{
    QString accessToken = co_await read(kStashedAccessTokenV2);
    QString refreshToken = co_await read(kStashedRefreshTokenV2);
    co_return std::pair{std::move(accessToken), std::move(refreshToken)};
}

QCoro::Task<QString> SecureStorage::getExtraCredentials()
{
    QString stored = co_await read(kExtraCredentials);
    if (!stored.isEmpty())
        co_return stored;
    // Older versions kept the saved credentials in the key-value store.
    const QString legacy = GetSetStorage().getItem(kExtraCredentials, QString());
    if (legacy.isEmpty())
        co_return stored;
    // Saved in the secure store before the old copy is removed: if this write throws, the old copy
    // is still there for the next call.
    co_await writeAfterDelete(keyOf(kExtraCredentials), legacy);
    GetSetStorage().removeItem(kExtraCredentials);
    co_return legacy;
}

QCoro::Task<void> SecureStorage::setExtraCredentials(QString credentials)
{
    // Unlike write(), this stores an empty text as a value instead of deleting the key.
    co_await writeAfterDelete(keyOf(kExtraCredentials), std::move(credentials));
}

QCoro::Task<QString> SecureStorage::read(QString name)
{
    if (runView().firstRun)
        co_await clearTokensIfFirstRun();
    // Built only after the first-run step, which may have changed the run that the key starts
    // with.
    const QString key = keyOf(name);
    const bool remembered = isRemembered(name);
    if (remembered) {
        if (const auto it = m_remembered.constFind(key); it != m_remembered.cend())
            co_return *it;
    }
    // Taken before the await and compared after it. The count covers all keys, so a change to
    // another one also keeps this result out of memory; the next read then asks the channel again.
    const quint64 changes = m_changes;
    const ordered_json value = co_await call(QStringLiteral("read"), keyArguments(key));
    // An answer that is not a string becomes the empty text. For a session token that is
    // remembered too, so a missing token does not cost a channel call on each read.
    QString text = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
    // A write or a new run while the read was out makes what it saw stale.
    if (remembered && changes == m_changes)
        m_remembered.insert(key, text);
    co_return text;
}

QCoro::Task<void> SecureStorage::write(QString name, QString value)
{
    const QString key = keyOf(name);
    // Dropped before the store is touched, so if the store call fails, memory does not go on
    // serving the old value.
    const quint64 changes = forget(key);
    if (value.isEmpty())
        co_await call(QStringLiteral("delete"), keyArguments(key));
    else
        co_await writeAfterDelete(key, value);
    // Only once the platform store holds it, and unless a later change overtook this one.
    if (isRemembered(name) && changes == m_changes)
        m_remembered.insert(key, value);
}

quint64 SecureStorage::forget(const QString &key)
{
    m_remembered.remove(key);
    return ++m_changes;
}

// Moves a new installation to a fresh run and deletes what earlier runs may have left. The flag is
// checked again here because another read may already have made the switch.
QCoro::Task<void> SecureStorage::clearTokensIfFirstRun()
{
    GetSetStorage storage;
    if (!storage.getIsFirstRun())
        co_return;
    // The switch is recorded before anything is awaited, so reads that start together on
    // a new installation agree on one run.
    const QString previous = storage.getSecureStorageRun();
    const QString next = newRunIdentifier(previous);
    storage.setSecureStorageRun(next);
    storage.setIsFirstRun();
    m_remembered.clear();
    // Makes reads still waiting under the previous run drop their results instead of remembering
    // them.
    ++m_changes;
    QStringList leftovers = kFirstRunLeftovers;
    if (previous != next) {
        for (const QString &name : runScopedNames())
            leftovers.append(previous + u'_' + name);
    }
    // If the previous run was "run_0", its token keys are also among the fixed leftovers and would
    // be deleted twice.
    leftovers.removeDuplicates();
    co_await deleteQuietly(leftovers);
}

// Replaces a value by deleting it and writing it anew. If the store still reports a duplicate, it
// deletes and writes once more; any other failure, or one in that second round, reaches the
// caller.
QCoro::Task<void> SecureStorage::writeAfterDelete(QString key, QString value)
{
    try {
        co_await call(QStringLiteral("delete"), keyArguments(key));
    } catch (...) {
        // Nothing to delete, or the store will say so again on the write.
    }
    bool duplicate = false;
    try {
        co_await call(QStringLiteral("write"), writeArguments(key, value));
        co_return;
    } catch (const engine::MethodFailure &failure) {
        if (!isDuplicateItem(failure))
            throw;
        // Only noted here, because C++ does not allow co_await inside a catch handler.
        duplicate = true;
    }
    if (duplicate) {
        co_await call(QStringLiteral("delete"), keyArguments(key));
        co_await call(QStringLiteral("write"), writeArguments(key, value));
    }
}

QCoro::Task<void> SecureStorage::deleteQuietly(QStringList keys)
{
    // All keys are dropped from memory before the first await, so none can be served while the
    // deletions run one by one.
    for (const QString &key : keys)
        forget(key);
    for (const QString &key : keys) {
        try {
            co_await call(QStringLiteral("delete"), keyArguments(key));
        } catch (...) {
            // Unreachable values only; a failure leaves them where they are.
        }
    }
}

// The run must no longer be current: the keys are built from the given name without a check, so
// the live run would lose its values.
QCoro::Task<void> SecureStorage::forgetRun(QString run)
{
    QStringList keys;
    for (const QString &name : runScopedNames())
        keys.append(run + u'_' + name);
    co_await deleteQuietly(std::move(keys));
}

void SecureStorage::registerSessionCache(SessionCache *cache)
{
    if (cache &&
        std::find(m_sessionCaches.begin(), m_sessionCaches.end(), cache) == m_sessionCaches.end())
        m_sessionCaches.push_back(cache);
}

QCoro::Task<void> SecureStorage::clearTokens()
{
    // The generation and the memory change before the first await, so callers see the session
    // ended while the caches are still being emptied.
    ++m_sessionGeneration;
    m_remembered.clear();
    ++m_changes;
    // Iterates over a copy, because a cache registered during an await could reallocate the
    // vector.
    const std::vector<SessionCache *> caches = m_sessionCaches;
    for (SessionCache *cache : caches) {
        try {
            co_await cache->clear();
        } catch (const std::exception &error) {
            // The session still ends; a cache that failed to empty is only logged.
            qWarning("vorna: a session cache could not be emptied: %s", error.what());
        }
    }
    GetSetStorage storage;
    const QString previous = storage.getSecureStorageRun();
    // Switching runs first makes the old values unreachable even if deleting them fails.
    storage.setSecureStorageRun(newRunIdentifier(previous));
    co_await forgetRun(previous);
}

}  // namespace vorna
