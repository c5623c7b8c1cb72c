#pragma once

#include "location_error.h"
#include "location_failure.h"
#include "permission_status.h"
#include "position.h"

#include <QCoro/QCoroTask>

namespace vorna {

// Asks the permission service for permission, after every earlier request has finished:
// one process-wide queue, so two screens never prompt at once and a failed request never
// blocks the next. A platform error of the request answers the current status instead.
QCoro::Task<PermissionStatus> requestPermission(Permission permission);

// The one place that asks for the camera, notification and location permissions and for
// the device's position. Keeps no state; make one wherever needed.
class AppPermission final
{
public:
    // Requests through the queue; true when the answer is allowed.
    QCoro::Task<bool> checkCamera();
    QCoro::Task<bool> checkNotification();
    // True, or throws LocationError: the permission is not allowed, or the location
    // service is off.
    QCoro::Task<bool> checkLocation();

    // Reads without asking.
    QCoro::Task<PermissionStatus> getCameraStatus();
    QCoro::Task<PermissionStatus> getNotificationStatus();
    QCoro::Task<PermissionStatus> getLocationStatus();
    QCoro::Task<bool> isNotificationGranted();
    QCoro::Task<bool> isCameraPermanentlyDenied();
    QCoro::Task<bool> isLocationPermanentlyDenied();
    // Opens the application's page in the system's settings; false where the platform has
    // none or it could not be opened.
    QCoro::Task<bool> openAppSettings();

    // A precise position with its address ("Lat: 27.7172, Lng: 85.3240"), or throws
    // LocationError.
    QCoro::Task<LocationResult> getLocation();
    // Whether the position service grants precise rather than reduced accuracy; true when
    // it cannot tell.
    QCoro::Task<bool> isAccuracyPrecise();
    // A rough position, a recent last-known one when there is one; throws only
    // LocationFailureException. With request false it never prompts.
    QCoro::Task<Position> getCoarsePosition(bool request = true);

private:
    QCoro::Task<bool> isPermanentlyDenied(Permission permission);
};

}  // namespace vorna
