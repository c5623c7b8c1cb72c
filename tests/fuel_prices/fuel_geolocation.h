#pragma once

#include "fake_platform_channel.h"

#include <vorna/channel_names.h>

#include <nlohmann/json.hpp>

#include <functional>

namespace vorna::test {

// The device's position service for the fuel-price tests: the permission as given and, when
// allowed, the position at (lat, lng). onPosition runs while the position is being asked.
struct FuelGeolocation
{
    explicit FuelGeolocation(const char *permission, double lat = 0, double lng = 0)
    {
        channel.on(QStringLiteral("checkPermission"),
                   [permission](const nlohmann::ordered_json &) { return permission; });
        channel.on(QStringLiteral("requestPermission"),
                   [this](const nlohmann::ordered_json &) { return afterRequest; });
        channel.on(QStringLiteral("isLocationServiceEnabled"),
                   [this](const nlohmann::ordered_json &) { return serviceOn; });
        channel.on(QStringLiteral("getCurrentPosition"),
                   [this, lat, lng](const nlohmann::ordered_json &) {
                       if (onPosition)
                           onPosition();
                       return nlohmann::ordered_json{
                           {"latitude", lat}, {"longitude", lng}, {"timestamp", 0}};
                   });
    }

    std::size_t requests() const { return channel.callCount(QStringLiteral("requestPermission")); }
    std::size_t positions() const
    {
        return channel.callCount(QStringLiteral("getCurrentPosition"));
    }

    FakePlatformChannel channel{QString::fromLatin1(channels::kGeolocation)};
    std::string afterRequest = "whileInUse";
    bool serviceOn = true;
    std::function<void()> onPosition;
};

}  // namespace vorna::test
