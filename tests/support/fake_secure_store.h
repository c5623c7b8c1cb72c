/*
 * Serves read, write and delete calls on the secure-storage channel from an in-memory string map,
 * which a test can seed or inspect directly. The constructor registers the three handlers, and
 * each takes copies of the shared pointers it needs. The map, the queued write failures and the
 * delete switch are therefore the same objects on both sides, and a change made through the
 * accessors affects the next call without registering anything again.
 */
#pragma once

#include "fake_platform_channel.h"

#include <vorna/channel_names.h>
#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

#include <QString>

#include <map>
#include <memory>

namespace vorna::test {

// The platform's credential store in memory, on the secure-storage channel. A test may
// make the next writes fail with a code and message.
class FakeSecureStore final
{
public:
    struct Failure
    {
        QString code;
        QString message;
    };

    FakeSecureStore()
        : m_channel(QString::fromLatin1(channels::kSecureStorage))
    {
        // The handlers capture the shared pointers and not this, so the state they use stays alive
        // as long as any handler does.
        m_channel
            .on(QStringLiteral("read"),
                [values = m_values](const nlohmann::ordered_json &arguments) {
                    // A key that was never stored answers JSON null, which keeps it distinct from
                    // a key stored with an empty string.
                    const auto it = values->find(arguments.at("key").get<std::string>());
                    return it == values->end() ? nlohmann::ordered_json()
                                               : nlohmann::ordered_json(it->second);
                })
            .on(QStringLiteral("write"),
                [values = m_values,
                 failures = m_writeFailures](const nlohmann::ordered_json &arguments) {
                    // Each write uses up one queued failure, in order, and leaves the map
                    // untouched. With two queued, the first two writes throw and the third stores.
                    if (!failures->empty()) {
                        const Failure failure = failures->front();
                        failures->erase(failures->begin());
                        throw engine::MethodFailure::error(failure.code, failure.message);
                    }
                    (*values)[arguments.at("key").get<std::string>()] =
                        arguments.at("value").get<std::string>();
                    return nlohmann::ordered_json();
                })
            .on(QStringLiteral("delete"), [values = m_values, failing = m_deletesFail](
                                              const nlohmann::ordered_json &arguments) {
                // Unlike a write failure this one is not used up: every delete throws until
                // failDeletes(false).
                if (*failing)
                    throw engine::MethodFailure::error(QStringLiteral("unavailable"),
                                                       QStringLiteral("no keyring"));
                values->erase(arguments.at("key").get<std::string>());
                return nlohmann::ordered_json();
            });
    }

    std::map<std::string, std::string> &values() { return *m_values; }
    bool has(const QString &key) const { return m_values->count(key.toStdString()) > 0; }
    QString value(const QString &key) const
    {
        // An absent key gives a null QString, so has() is the way to tell it from a stored empty
        // value.
        const auto it = m_values->find(key.toStdString());
        return it == m_values->end() ? QString() : QString::fromStdString(it->second);
    }
    // Replaces whatever is still queued, so an empty list cancels the failures left over.
    void failNextWrites(std::vector<Failure> failures) { *m_writeFailures = std::move(failures); }
    void failDeletes(bool failing) { *m_deletesFail = failing; }
    FakePlatformChannel &channel() { return m_channel; }

private:
    std::shared_ptr<std::map<std::string, std::string>> m_values =
        std::make_shared<std::map<std::string, std::string>>();
    std::shared_ptr<std::vector<Failure>> m_writeFailures =
        std::make_shared<std::vector<Failure>>();
    std::shared_ptr<bool> m_deletesFail = std::make_shared<bool>(false);
    FakePlatformChannel m_channel;
};

}  // namespace vorna::test
