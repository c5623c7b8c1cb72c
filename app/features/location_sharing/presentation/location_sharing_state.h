#pragma once

#include "core/bloc/variant_state.h"

#include <QStringList>

namespace vorna {

// Nothing to share: no agent, no active order, or the platform does not share.
struct LocationSharingIdle final
{
};
// Active orders, but the agent has not consented.
struct LocationSharingNeedsConsent final
{
};
// The device's location service is off.
struct LocationSharingServiceOff final
{
};
// The location permission is missing; permanent when refused for good.
struct LocationSharingNeedsPermission final
{
    bool permanent = false;
};
// These orders are being shared.
struct LocationSharingActive final
{
    QStringList orderIds;
};
// These orders should be shared but the sensor gives no usable readings.
struct LocationSharingSensorFailed final
{
    QStringList orderIds;
};

// Every state but idle is announced even when its content repeats.
using LocationSharingState = VariantState<LocationSharingIdle, LocationSharingNeedsConsent,
                                          LocationSharingServiceOff, LocationSharingNeedsPermission,
                                          LocationSharingActive, LocationSharingSensorFailed>;

}  // namespace vorna
