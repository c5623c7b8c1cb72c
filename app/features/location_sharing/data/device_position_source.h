#pragma once

#include "features/location_sharing/domain/position_source.h"

#include <functional>

namespace vorna {

// The device's position readings over the geolocation channel: "startPositionUpdates"
// with accuracy "high" and distance filter 0, then each reading arrives as a "position"
// call on the app's side of the updates channel; "stopPositionUpdates" ends them. A
// platform that cannot stream answers the start with an error, which arrives as a stream
// error.
class DevicePositionSource final : public PositionSource
{
public:
    using TextProvider = std::function<QString()>;

    // The title and body of the notice phone platforms show while positions are read;
    // this build does not use them.
    DevicePositionSource(TextProvider noticeTitle, TextProvider noticeBody);

    std::unique_ptr<PositionSubscription> listen(Handlers handlers) override;

    // The channel on which the platform delivers readings.
    static QString updatesChannel();
    // A reading of the platform: latitude, longitude, timestamp (ms since the epoch),
    // accuracy, heading and speed (negative or missing when unknown).
    static GeoFix fixFromReading(const nlohmann::ordered_json &reading);

private:
    TextProvider m_noticeTitle;
    TextProvider m_noticeBody;
};

}  // namespace vorna
