/*
 * Installs one coroutine as the platform side of a channel. It records a call before looking up
 * the answer by method name, so unscripted calls are counted too and on() may add or replace
 * answers at any time.
 */
#include "fake_platform_channel.h"

#include <vorna/engine/method_failure.h>

namespace vorna::test {

FakePlatformChannel::FakePlatformChannel(QString channel, engine::Messenger &messenger)
    : m_channel(std::move(channel))
    , m_messenger(messenger)
{
    // The handler shares ownership of the state and copies the channel name instead of capturing
    // this, so it does not depend on the fake's lifetime.
    m_messenger.setHandler(
        engine::ChannelSide::Platform, m_channel,
        [state = m_state, channel = m_channel](QString method, nlohmann::ordered_json arguments)
            -> QCoro::Task<nlohmann::ordered_json> {
            state->calls.push_back({method, arguments});
            const Answer answer = state->answers.value(method);
            if (!answer)
                throw engine::MethodFailure::notImplemented(channel, method);
            co_return answer(arguments);
        });
}

FakePlatformChannel::~FakePlatformChannel()
{
    m_messenger.setHandler(engine::ChannelSide::Platform, m_channel, {});
}

FakePlatformChannel &FakePlatformChannel::on(const QString &method, Answer answer)
{
    m_state->answers.insert(method, std::move(answer));
    return *this;
}

std::size_t FakePlatformChannel::callCount(const QString &method) const
{
    std::size_t count = 0;
    for (const Call &call : m_state->calls)
        count += call.method == method ? 1 : 0;
    return count;
}

}  // namespace vorna::test
