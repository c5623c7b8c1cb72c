/*
 * Asks the platform about location over the geolocation channel and turns the answers into plain
 * values. The public methods mostly choose a method name, while shared helpers make the call.
 * Exceptions from the channel are absorbed, so a caller gets a fallback value instead. The service
 * and permission questions return a task to await; the two settings calls are launched and report
 * nothing back.
 */
#include "device_location_gateway.h"

#include "core/bloc/owner.h"

#include <vorna/channel_names.h>
#include <vorna/engine/messenger.h>

#include <nlohmann/json.hpp>

#include <QString>

namespace vorna {

namespace {

// The channel is a local of the coroutine, so it lives until the answer has arrived. The call
// carries a null JSON value as its argument.
QCoro::Task<nlohmann::ordered_json> callLocation(QString method)
{
    engine::MethodChannel channel(QString::fromLatin1(channels::kGeolocation),
                                  engine::ChannelSide::App);
    co_return co_await channel.invokeMethod(std::move(method), nlohmann::ordered_json());
}

QCoro::Task<LocationPermission> askPermission(QString method)
{
    LocationPermission permission = LocationPermission::unableToDetermine;
    try {
        const nlohmann::ordered_json answer = co_await callLocation(std::move(method));
        // An answer that is not text keeps the fallback set above; get<std::string>() would throw
        // on it.
        if (answer.is_string())
            permission = DeviceLocationGateway::permissionFromText(
                QString::fromStdString(answer.get<std::string>()));
    } catch (...) {
        permission = LocationPermission::unableToDetermine;
    }
    co_return permission;
}

// The exception is swallowed here because the callers launch this task and do not wait for it, so
// they could not catch one.
QCoro::Task<void> openQuietly(QString method)
{
    try {
        co_await callLocation(std::move(method));
    } catch (...) {
        // No settings page on this platform.
    }
}

}  // namespace

// The match is exact, including case: "Denied" gives unableToDetermine.
LocationPermission DeviceLocationGateway::permissionFromText(const QString &text)
{
    if (text == QLatin1String("denied"))
        return LocationPermission::denied;
    if (text == QLatin1String("deniedForever"))
        return LocationPermission::deniedForever;
    if (text == QLatin1String("whileInUse"))
        return LocationPermission::whileInUse;
    if (text == QLatin1String("always"))
        return LocationPermission::always;
    return LocationPermission::unableToDetermine;
}

QCoro::Task<bool> DeviceLocationGateway::isLocationServiceEnabled()
{
    bool enabled = false;
    try {
        const nlohmann::ordered_json answer =
            co_await callLocation(QStringLiteral("isLocationServiceEnabled"));
        // The type is tested first, so a null or text answer counts as off without get<bool>()
        // having to throw.
        enabled = answer.is_boolean() && answer.get<bool>();
    } catch (...) {
        enabled = false;
    }
    co_return enabled;
}

QCoro::Task<LocationPermission> DeviceLocationGateway::checkPermission()
{
    return askPermission(QStringLiteral("checkPermission"));
}

QCoro::Task<LocationPermission> DeviceLocationGateway::requestPermission()
{
    return askPermission(QStringLiteral("requestPermission"));
}

void DeviceLocationGateway::openLocationSettings()
{
    launch(openQuietly(QStringLiteral("openLocationSettings")));
}

void DeviceLocationGateway::openAppSettings()
{
    launch(openQuietly(QStringLiteral("openAppSettings")));
}

}  // namespace vorna
