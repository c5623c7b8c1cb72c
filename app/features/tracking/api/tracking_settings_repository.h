#pragma once

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The platform-wide live-tracking switch: the key "tracking" of the administrator's platform
// configuration. Tracking counts as on unless its "enabled" is exactly false.
class TrackingSettingsRepository final : public ApiRepository<TrackingSettingsRepository>
{
public:
    TrackingSettingsRepository() = default;

    // GET "/admin/config", skipping the memory cache.
    QCoro::Task<bool> isEnabled() const;
    // PATCH "/admin/config" {"tracking": {"enabled"}}: the switch as the answer has it, or
    // enabled when the answer carries no "tracking" object.
    QCoro::Task<bool> setEnabled(bool enabled) const;
};

}  // namespace vorna
