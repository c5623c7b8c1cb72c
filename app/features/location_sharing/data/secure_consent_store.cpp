/*
 * Reads and writes the list of consenting users over a method channel to the secure storage. Both
 * public methods share the same read and parse helpers, and a value that is not a list counts as
 * an empty one. Failures are caught here: a failed read means no consent, a failed write is
 * dropped.
 */
#include "secure_consent_store.h"

#include "core/utils/json_parse.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

#include <QStringList>

namespace vorna {

namespace {

QCoro::Task<nlohmann::ordered_json> callConsentStore(QString method,
                                                     nlohmann::ordered_json arguments)
{
    engine::MethodChannel channel(QString::fromLatin1(channels::kSecureStorage),
                                  engine::ChannelSide::App);
    co_return co_await channel.invokeMethod(std::move(method), std::move(arguments));
}

// The user ids of the stored value; none for anything that is not a list of texts.
QStringList consentingUsers(const nlohmann::ordered_json &stored)
{
    QStringList users;
    if (!stored.is_string())
        return users;
    const QByteArray text = QByteArray::fromStdString(stored.get<std::string>());
    // The stored string itself holds JSON: ["u1", 7, "u2"] gives u1 and u2, the number being
    // skipped.
    const nlohmann::ordered_json list = parseJson(text);
    if (!list.is_array())
        return users;
    for (const nlohmann::ordered_json &user : list) {
        if (user.is_string())
            users.append(QString::fromStdString(user.get<std::string>()));
    }
    return users;
}

QCoro::Task<QStringList> readConsentingUsers()
{
    const nlohmann::ordered_json arguments = {{"key", SecureConsentStore::key().toStdString()}};
    const nlohmann::ordered_json stored =
        co_await callConsentStore(QStringLiteral("read"), arguments);
    co_return consentingUsers(stored);
}

}  // namespace

QCoro::Task<bool> SecureConsentStore::hasConsented(QString userId)
{
    bool consented = false;
    try {
        const QStringList users = co_await readConsentingUsers();
        // An empty id is refused before the lookup, so it does not match even if the list holds
        // one.
        consented = !userId.isEmpty() && users.contains(userId);
    } catch (...) {
        consented = false;
    }
    co_return consented;
}

QCoro::Task<void> SecureConsentStore::setConsented(QString userId)
{
    if (userId.isEmpty())
        co_return;
    try {
        // The value is written as a whole, so the users already stored are read first and carried
        // over. If this read throws, nothing is written.
        QStringList users = co_await readConsentingUsers();
        if (users.contains(userId))
            co_return;
        users.append(userId);
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const QString &user : users)
            list.push_back(user.toStdString());
        const nlohmann::ordered_json arguments = {{"key", key().toStdString()},
                                                  {"value", list.dump()}};
        co_await callConsentStore(QStringLiteral("write"), arguments);
    } catch (...) {
        // Not recorded: the next refresh asks again.
    }
}

}  // namespace vorna
