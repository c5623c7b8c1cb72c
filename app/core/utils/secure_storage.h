#pragma once

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace vorna {

class SessionCache;

// The session tokens of both APIs, the administrator's stashed tokens and the user's
// saved credentials, in the platform's credential store (the secure-storage channel).
// Every key starts with the current install run, so moving to a new run leaves the old
// values unreachable; they are then deleted in the background. The four session tokens are
// also kept in memory, written through on every change, so that reading one again touches
// no channel; clearTokens empties that memory with the session.
class SecureStorage final
{
public:
    SecureStorage();

    QCoro::Task<QString> getAccessTokenV2();
    // The access token when it is held in memory: what getAccessTokenV2 would give without
    // awaiting anything. None when only the credential store can tell.
    std::optional<QString> rememberedAccessTokenV2() const;
    QCoro::Task<QString> getRefreshTokenV2();
    QCoro::Task<QString> getAccessToken();
    QCoro::Task<QString> getRefreshToken();
    // The empty text deletes the value.
    QCoro::Task<void> setAccessTokenV2(QString token);
    QCoro::Task<void> setRefreshTokenV2(QString token);
    QCoro::Task<void> setAccessToken(QString token);
    QCoro::Task<void> setRefreshToken(QString token);

    QCoro::Task<void> stashTokens(QString accessToken, QString refreshToken);
    // (access token, refresh token); empty texts outside an impersonated session.
    QCoro::Task<std::pair<QString, QString>> readStashedTokens();

    QCoro::Task<QString> getExtraCredentials();
    QCoro::Task<void> setExtraCredentials(QString credentials);

    // Ends the session locally: empties the session caches and moves to a new run.
    QCoro::Task<void> clearTokens();

    // Changes, at once, when clearTokens or stashTokens is called: the session ends or
    // another user's begins. A token refresh or an answer that started under another
    // generation must not write tokens or fill caches.
    quint64 sessionGeneration() const { return m_sessionGeneration; }

    // Registers a cache that clearTokens empties; the cache lives for the process.
    void registerSessionCache(SessionCache *cache);

    // Deletes every value of a run that is no longer current, ignoring failures.
    QCoro::Task<void> forgetRun(QString run);

    // "run_" and the present time in milliseconds since the epoch; never the current run's
    // own name: within its millisecond, or with the clock set back, the number after it.
    static QString newRunIdentifier(const QString &current);
    // The names kept under each run.
    static const QStringList &runScopedNames();

private:
    QCoro::Task<QString> read(QString name);
    QCoro::Task<void> write(QString name, QString value);
    QCoro::Task<void> clearTokensIfFirstRun();
    QCoro::Task<void> writeAfterDelete(QString key, QString value);
    QCoro::Task<void> deleteQuietly(QStringList keys);
    // The install run and the first-run flag of the app's store, read again only when the
    // store changed.
    struct RunView
    {
        quint64 storeRevision = 0;
        QString run;
        bool firstRun = true;
        QString accessTokenV2Key;
    };
    const RunView &runView() const;
    QString keyOf(const QString &name) const;
    // Drops the remembered value of a key that is about to change; returns the count of
    // such changes, which a read or write compares before it remembers what it saw.
    quint64 forget(const QString &key);
    static QCoro::Task<nlohmann::ordered_json> call(QString method,
                                                    nlohmann::ordered_json arguments);

    std::vector<SessionCache *> m_sessionCaches;
    quint64 m_sessionGeneration = 0;
    // Session tokens by key, the empty text for none stored.
    QHash<QString, QString> m_remembered;
    mutable RunView m_runView;
    quint64 m_changes = 0;
};

// The process-wide secure store, made on first use.
SecureStorage &secureStorage();

}  // namespace vorna
