#pragma once

#include <QCoro/QCoroTask>

namespace vorna {

// The location permission as the geolocation service reports it.
enum class LocationPermission { denied, deniedForever, whileInUse, always, unableToDetermine };

// What the sharing holder asks of the geolocation service beyond positions.
class LocationGateway
{
public:
    virtual ~LocationGateway() = default;
    virtual QCoro::Task<bool> isLocationServiceEnabled() = 0;
    virtual QCoro::Task<LocationPermission> checkPermission() = 0;
    virtual QCoro::Task<LocationPermission> requestPermission() = 0;
    virtual void openLocationSettings() = 0;
    virtual void openAppSettings() = 0;
};

}  // namespace vorna
