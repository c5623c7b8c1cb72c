#pragma once

#include "features/location_sharing/domain/location_gateway.h"

namespace vorna {

// The geolocation channel's service check, permission and settings pages. A failed call
// answers "off", "cannot be determined" or nothing.
class DeviceLocationGateway final : public LocationGateway
{
public:
    QCoro::Task<bool> isLocationServiceEnabled() override;
    QCoro::Task<LocationPermission> checkPermission() override;
    QCoro::Task<LocationPermission> requestPermission() override;
    void openLocationSettings() override;
    void openAppSettings() override;

    // "denied", "deniedForever", "whileInUse", "always"; anything else cannot be determined.
    static LocationPermission permissionFromText(const QString &text);
};

}  // namespace vorna
