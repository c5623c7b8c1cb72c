#pragma once

#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace vorna::test {

// A scripted platform side of one channel: answers by method and records every call.
// An answer may throw engine::MethodFailure; unscripted methods are not implemented.
class FakePlatformChannel final
{
public:
    using Answer = std::function<nlohmann::ordered_json(const nlohmann::ordered_json &)>;

    struct Call
    {
        QString method;
        nlohmann::ordered_json arguments;
    };

    explicit FakePlatformChannel(QString channel,
                                 engine::Messenger &messenger = engine::Messenger::current());
    ~FakePlatformChannel();

    FakePlatformChannel &on(const QString &method, Answer answer);
    const std::vector<Call> &calls() const { return m_state->calls; }
    std::size_t callCount(const QString &method) const;

private:
    struct State
    {
        QHash<QString, Answer> answers;
        std::vector<Call> calls;
    };

    QString m_channel;
    engine::Messenger &m_messenger;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace vorna::test
