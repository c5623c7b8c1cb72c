/*
 * Streams the platform's position readings to a caller's handlers. A new subscription registers
 * itself on the updates channel and then asks the platform to start; readings are converted to
 * fixes for onFix, and failures go to onError. The subscription owns the handlers through a shared
 * pointer while its callbacks hold weak ones, so releasing that pointer ends delivery.
 */
#include "device_position_source.h"

#include "core/bloc/owner.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

#include <cmath>

namespace vorna {

namespace {

// Gives a value only for a finite number of zero or more. A heading of -1 therefore becomes
// unknown, while 0 remains a real reading.
std::optional<double> knownNonNegative(const nlohmann::ordered_json &reading, const char *key)
{
    const auto it = reading.find(key);
    if (it == reading.end() || !it->is_number())
        return std::nullopt;
    const double value = it->get<double>();
    if (!std::isfinite(value) || value < 0)
        return std::nullopt;
    return value;
}

// A missing key and a value that is not a number both give 0.0; use knownNonNegative() where
// absence must stay visible.
double numberOr(const nlohmann::ordered_json &reading, const char *key)
{
    const auto it = reading.find(key);
    return it != reading.end() && it->is_number() ? it->get<double>() : 0.0;
}

QCoro::Task<void> callGeolocation(QString method, nlohmann::ordered_json arguments,
                                  std::function<void(const QString &)> onError)
{
    engine::MethodChannel channel(QString::fromLatin1(channels::kGeolocation),
                                  engine::ChannelSide::App);
    QString failure;
    try {
        co_await channel.invokeMethod(std::move(method), std::move(arguments));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    // Cancelling passes no callback, and calling an empty std::function would throw, hence the
    // second test.
    if (!failure.isEmpty() && onError)
        onError(failure);
}

class DevicePositionSubscription final : public PositionSubscription
{
public:
    explicit DevicePositionSubscription(PositionSource::Handlers handlers)
        : m_handlers(std::make_shared<PositionSource::Handlers>(std::move(handlers)))
    {
        // The callbacks hold weak pointers so that they do not keep the handlers alive once the
        // subscription has let go of them.
        const std::weak_ptr<PositionSource::Handlers> weak = m_handlers;
        // Registered before the start request goes out, so that the first reading already finds a
        // receiver.
        engine::Messenger::current().setHandler(
            engine::ChannelSide::App, DevicePositionSource::updatesChannel(),
            [weak](QString method,
                   nlohmann::ordered_json arguments) -> QCoro::Task<nlohmann::ordered_json> {
                // The lock keeps the handlers alive for the length of the call, even if the
                // listener ends the subscription from inside onFix.
                const auto handlers = weak.lock();
                // A "position" call whose arguments are not an object is ignored, as is an unknown
                // method.
                if (handlers && method == QLatin1String("position") && arguments.is_object())
                    handlers->onFix(DevicePositionSource::fixFromReading(arguments));
                else if (handlers && method == QLatin1String("error"))
                    handlers->onError(QString::fromStdString(arguments.dump()));
                co_return nlohmann::ordered_json();
            });
        const nlohmann::ordered_json settings = {{"accuracy", "high"}, {"distanceFilter", 0}};
        launch(callGeolocation(QStringLiteral("startPositionUpdates"), settings,
                               [weak](const QString &message) {
                                   if (const auto handlers = weak.lock())
                                       handlers->onError(message);
                               }));
    }

    ~DevicePositionSubscription() override { detach(); }

    QCoro::Task<void> cancel() override
    {
        // Detaching comes first, so a reading that arrives while the stop request is under way no
        // longer reaches the handlers.
        detach();
        co_await callGeolocation(QStringLiteral("stopPositionUpdates"), nlohmann::ordered_json(),
                                 nullptr);
    }

private:
    // The pointer also marks whether the subscription is attached. After cancel() the destructor
    // finds it empty and leaves the channel alone, so a handler registered in the meantime is not
    // removed.
    void detach()
    {
        if (!m_handlers)
            return;
        m_handlers.reset();
        engine::Messenger::current().setHandler(engine::ChannelSide::App,
                                                DevicePositionSource::updatesChannel(), {});
    }

    std::shared_ptr<PositionSource::Handlers> m_handlers;
};

}  // namespace

DevicePositionSource::DevicePositionSource(TextProvider noticeTitle, TextProvider noticeBody)
    : m_noticeTitle(std::move(noticeTitle))
    , m_noticeBody(std::move(noticeBody))
{}

QString DevicePositionSource::updatesChannel()
{
    return QString::fromLatin1(channels::kGeolocation) + QStringLiteral("/updates");
}

GeoFix DevicePositionSource::fixFromReading(const nlohmann::ordered_json &reading)
{
    GeoFix fix;
    fix.latitude = numberOr(reading, "latitude");
    fix.longitude = numberOr(reading, "longitude");
    // The cast drops any fraction of a millisecond: 1500.7 becomes 1500, one and a half seconds
    // after the epoch. A missing timestamp gives the epoch itself.
    fix.time = QDateTime::fromMSecsSinceEpoch(qint64(numberOr(reading, "timestamp")), Qt::UTC);
    fix.accuracy = numberOr(reading, "accuracy");
    fix.heading = knownNonNegative(reading, "heading");
    fix.speed = knownNonNegative(reading, "speed");
    return fix;
}

std::unique_ptr<PositionSubscription> DevicePositionSource::listen(Handlers handlers)
{
    // Updates are requested during construction. The caller must keep the returned object, because
    // destroying it detaches the handlers.
    return std::make_unique<DevicePositionSubscription>(std::move(handlers));
}

}  // namespace vorna
