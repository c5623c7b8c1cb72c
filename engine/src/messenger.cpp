/*
 * Carries method calls between the app side and the platform side of named channels inside one
 * process. Each messenger keeps one handler table per side, and a MethodChannel is a name and a
 * side bound to a messenger. A call from one side is delivered to the handler the other side has
 * set, on a later turn of the event loop. Failures reach the caller as exceptions from the awaited
 * task.
 */
#include <vorna/engine/messenger.h>
#include <vorna/engine/method_failure.h>

#include <QCoro/QCoroTimer>
#include <nlohmann/json.hpp>

#include <chrono>

namespace vorna::engine {

namespace {

Messenger *s_current = nullptr;

int sideIndex(ChannelSide side)
{
    // Picks the handler table: 0 for the app side, 1 for the platform side.
    return side == ChannelSide::App ? 0 : 1;
}

}  // namespace

Messenger::Messenger() = default;

// Calls still waiting for their turn share this flag and check it before they touch the messenger
// again.
Messenger::~Messenger()
{
    *m_alive = false;
    if (s_current == this)
        s_current = nullptr;
}

Messenger &Messenger::current()
{
    // Lets current() return a reference even when no messenger is set. Handlers set on the
    // fallback stay there and are not moved to a messenger made current later.
    static Messenger fallback;
    return s_current ? *s_current : fallback;
}

void Messenger::setCurrent(Messenger *messenger)
{
    s_current = messenger;
}

void Messenger::setHandler(ChannelSide side, const QString &channel, MethodHandler handler)
{
    // One handler per side and channel: a second one replaces the first, and an empty one removes
    // it.
    auto &handlers = m_handlers[sideIndex(side)];
    if (handler)
        handlers.insert(channel, std::move(handler));
    else
        handlers.remove(channel);
}

bool Messenger::hasHandler(ChannelSide side, const QString &channel) const
{
    return m_handlers[sideIndex(side)].contains(channel);
}

// The parameters are taken by value because the call suspends before it uses them, when the
// caller's own may be gone.
QCoro::Task<nlohmann::ordered_json> Messenger::invoke(ChannelSide target, QString channel,
                                                      QString method,
                                                      nlohmann::ordered_json arguments)
{
    // Deliver on a later turn of the event loop, as a real platform channel would; the
    // handler is looked up at delivery, so plugins registered meanwhile are found.
    const std::shared_ptr<bool> alive = m_alive;
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    // Must come before m_handlers is read, since the messenger itself may have been destroyed
    // during the wait.
    if (!*alive)
        throw MethodFailure::error(QStringLiteral("engineReleased"),
                                   QStringLiteral("the engine was released during the call"));
    // A copy, so that replacing the handler during the call cannot destroy it.
    const MethodHandler handler = m_handlers[sideIndex(target)].value(channel);
    if (!handler)
        throw MethodFailure::notImplemented(channel, method);
    try {
        co_return co_await handler(std::move(method), std::move(arguments));
    } catch (const MethodFailure &) {
        // Passed on unchanged, so the handler's own code and kind survive; the next clause would
        // flatten them to a general error.
        throw;
    } catch (const std::exception &error) {
        throw MethodFailure::error(QStringLiteral("error"), QString::fromUtf8(error.what()));
    }
}

MethodChannel::MethodChannel(QString name, ChannelSide self, Messenger &messenger)
    : m_name(std::move(name))
    , m_self(self)
    , m_messenger(&messenger)
{}

QCoro::Task<nlohmann::ordered_json> MethodChannel::invokeMethod(QString method)
{
    return invokeMethod(std::move(method), nlohmann::ordered_json());
}

QCoro::Task<nlohmann::ordered_json> MethodChannel::invokeMethod(QString method,
                                                                nlohmann::ordered_json arguments)
{
    // A channel held by the app side calls the platform's handler, and the other way round; its
    // own handler is not called.
    const ChannelSide other = m_self == ChannelSide::App ? ChannelSide::Platform : ChannelSide::App;
    return m_messenger->invoke(other, m_name, std::move(method), std::move(arguments));
}

void MethodChannel::setMethodCallHandler(MethodHandler handler)
{
    m_messenger->setHandler(m_self, m_name, std::move(handler));
}

}  // namespace vorna::engine
