#pragma once

#include "features/app_version/data/models/platform_shell_config_model.h"

#include "core/network/api_repository.h"
#include "core/network/shared_result.h"

#include <QCoro/QCoroTask>

#include <chrono>

namespace vorna {

// A fetch that has been started and that several places may wait for.
using PendingPlatformConfig =
    std::shared_ptr<SharedResult<std::optional<PlatformShellConfigModel>>>;

// The platform's public configuration: fetched with a 5-second limit, the last good answer
// kept in the key-value store under "platformConfigPublic".
class PlatformConfigRepository final : public ApiRepository<PlatformConfigRepository>
{
public:
    static constexpr std::chrono::milliseconds kFetchLimit{5'000};
    static inline const QString kStoreKey = QStringLiteral("platformConfigPublic");

    // None after the limit, on any error, or for an answer that is no object or does not
    // parse; the stored copy then stays as it was. Never throws.
    QCoro::Task<std::optional<PlatformShellConfigModel>> fetchPublic() const;
    // The same fetch, started now, for a caller that awaits it later (or not at all).
    PendingPlatformConfig startFetchPublic() const;
    static QCoro::Task<std::optional<PlatformShellConfigModel>> wait(PendingPlatformConfig pending);
    // The stored copy, at once; none when missing or unreadable.
    static std::optional<PlatformShellConfigModel> cached();
};

}  // namespace vorna
