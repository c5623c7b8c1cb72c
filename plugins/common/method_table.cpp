/*
 * Builds a channel handler from method names and coroutines; the installed handler holds copies of
 * both, so the table itself may be a temporary.
 */
#include "method_table.h"

#include <vorna/engine/method_failure.h>

#include <nlohmann/json.hpp>

namespace vorna::plugins {

MethodTable &MethodTable::on(const QString &method, Method handler)
{
    m_methods.insert(method, std::move(handler));
    return *this;
}

void MethodTable::install(engine::Messenger &messenger) const
{
    messenger.setHandler(
        engine::ChannelSide::Platform, m_channel,
        [channel = m_channel, methods = m_methods](QString method, nlohmann::ordered_json arguments)
            -> QCoro::Task<nlohmann::ordered_json> {
            // The copy in the coroutine frame keeps the handler's captures alive while the call is
            // suspended.
            const Method handler = methods.value(method);
            if (!handler)
                throw engine::MethodFailure::notImplemented(channel, method);
            co_return co_await handler(std::move(arguments));
        });
}

}  // namespace vorna::plugins
