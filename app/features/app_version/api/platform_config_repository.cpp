#include "platform_config_repository.h"

#include "core/bloc/owner.h"
#include "core/network/shared_result.h"
#include "core/utils/clock.h"
#include "core/utils/get_set_storage.h"

#include <QDebug>

namespace vorna {

namespace {

using PendingConfig = SharedResult<std::optional<PlatformShellConfigModel>>;

void settle(PendingConfig &pending, std::optional<PlatformShellConfigModel> config)
{
    if (!pending.await_ready())
        pending.complete(std::move(config));
}

// Runs on after the limit has answered none; a late answer is then dropped unstored.
QCoro::Task<void> fetchInto(ApiServiceV2 api, PendingPlatformConfig pending, Clock::TimerId limit)
{
    std::optional<PlatformShellConfigModel> config;
    nlohmann::ordered_json answer;
    try {
        answer = co_await api.get(QStringLiteral("/platform-config/public"));
        config = PlatformShellConfigModel::fromJson(answer);
    } catch (const std::exception &error) {
        qDebug("platform configuration not fetched: %s", error.what());
    } catch (...) {
        qDebug("platform configuration not fetched");
    }
    if (pending->await_ready())
        co_return;
    Clock::current().cancelTimer(limit);
    if (config)
        GetSetStorage().setRawItem(PlatformConfigRepository::kStoreKey, answer);
    settle(*pending, std::move(config));
}

}  // namespace

PendingPlatformConfig PlatformConfigRepository::startFetchPublic() const
{
    const auto pending = std::make_shared<PendingConfig>();
    const Clock::TimerId limit =
        Clock::current().startTimer(kFetchLimit, [pending] { settle(*pending, std::nullopt); });
    launch(fetchInto(api(), pending, limit));
    return pending;
}

QCoro::Task<std::optional<PlatformShellConfigModel>>
PlatformConfigRepository::wait(PendingPlatformConfig pending)
{
    SharedAwaiter<std::optional<PlatformShellConfigModel>> shared{std::move(pending)};
    co_return co_await shared;
}

QCoro::Task<std::optional<PlatformShellConfigModel>> PlatformConfigRepository::fetchPublic() const
{
    co_return co_await wait(startFetchPublic());
}

std::optional<PlatformShellConfigModel> PlatformConfigRepository::cached()
{
    const nlohmann::ordered_json *stored = GetSetStorage().rawItem(kStoreKey);
    if (!stored || !stored->is_object())
        return std::nullopt;
    return PlatformShellConfigModel::fromJson(*stored);
}

}  // namespace vorna
