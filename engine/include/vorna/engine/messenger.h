#pragma once

#include <vorna/engine/export.h>

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

namespace vorna::engine {

// The two ends of every channel: the app library and the platform plugins.
enum class ChannelSide { App, Platform };

// Answers one method call; throws MethodFailure (or anything else, reported as an
// error) to fail it.
using MethodHandler = std::function<QCoro::Task<nlohmann::ordered_json>(
    QString method, nlohmann::ordered_json arguments)>;

// Carries method calls on named channels between the app library and the plugins.
// Calls are asynchronous: the handler runs on a later turn of the event loop, never
// inside the caller's frame.
class VORNA_ENGINE_CXX_API Messenger final
{
public:
    Messenger();
    ~Messenger();
    Messenger(const Messenger &) = delete;
    Messenger &operator=(const Messenger &) = delete;

    // The messenger of the running engine (or the one a test installed).
    static Messenger &current();
    static void setCurrent(Messenger *messenger);

    // Installs the handler of one side of a channel; an empty handler removes it.
    void setHandler(ChannelSide side, const QString &channel, MethodHandler handler);
    bool hasHandler(ChannelSide side, const QString &channel) const;

    // Calls a method on the given side of a channel. Fails with
    // MethodFailure::notImplemented when that side has no handler.
    QCoro::Task<nlohmann::ordered_json> invoke(ChannelSide target, QString channel, QString method,
                                               nlohmann::ordered_json arguments);

private:
    QHash<QString, MethodHandler> m_handlers[2];
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// One named channel as seen from one side.
class VORNA_ENGINE_CXX_API MethodChannel final
{
public:
    MethodChannel(QString name, ChannelSide self, Messenger &messenger = Messenger::current());

    const QString &name() const { return m_name; }

    // Calls a method on the other side of the channel.
    QCoro::Task<nlohmann::ordered_json> invokeMethod(QString method);
    QCoro::Task<nlohmann::ordered_json> invokeMethod(QString method,
                                                     nlohmann::ordered_json arguments);

    // Answers the calls that the other side makes on this channel.
    void setMethodCallHandler(MethodHandler handler);

private:
    QString m_name;
    ChannelSide m_self;
    Messenger *m_messenger;
};

}  // namespace vorna::engine
