/*
 * Reads and writes one switch inside the platform configuration. Both directions find it through
 * trackingSwitch, which treats a "tracking" of the wrong kind as absent.
 */
#include "tracking_settings_repository.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

namespace {

const QString kTrackingConfigPath = QStringLiteral("/admin/config");

// The "tracking" object of a configuration answer, or null.
const ordered_json *trackingSwitch(const ordered_json &answer)
{
    const ordered_json *tracking = json_read::member(answer, "tracking");
    return tracking && tracking->is_object() ? tracking : nullptr;
}

}  // namespace

QCoro::Task<bool> TrackingSettingsRepository::isEnabled() const
{
    const ApiServiceV2 client = api();
    const ordered_json answer = co_await client.get(kTrackingConfigPath, true);
    // A missing key means on, so an answer that is no object has to fail here before it could pass
    // for an enabled switch.
    if (!answer.is_object())
        throw ModelFormatError("answer");
    const ordered_json *tracking = trackingSwitch(answer);
    // {"tracking": {"enabled": false}} reads as off; {"tracking": {}} and {} read as on.
    co_return !tracking || json_read::unlessFalse(*tracking, "enabled");
}

QCoro::Task<bool> TrackingSettingsRepository::setEnabled(bool enabled) const
{
    const ApiServiceV2 client = api();
    const ordered_json body = {{"tracking", {{"enabled", enabled}}}};
    const ordered_json answer = co_await client.patch(kTrackingConfigPath, body);
    const ordered_json *tracking = trackingSwitch(answer);
    // The answer's object wins over the argument: after setEnabled(false), an answer of
    // {"tracking": {}} still gives true.
    co_return tracking ? json_read::unlessFalse(*tracking, "enabled") : enabled;
}

}  // namespace vorna
