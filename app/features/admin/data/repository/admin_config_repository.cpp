/*
 * Reads and patches the platform configuration document, all through one path. Answers that are
 * handed on pass a shape check before a model is built around them.
 */
#include "admin_config_repository.h"

#include "features/app_version/api/more_tile_layout.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

const QString kAdminConfigPath = QStringLiteral("/admin/config");

AdminPlatformConfigModel configFromAnswer(nlohmann::ordered_json answer)
{
    // A list or scalar is refused here, so the model's keyed reads have an object to look in.
    if (!answer.is_object())
        throw ModelFormatError("answer");
    return AdminPlatformConfigModel(std::move(answer));
}

}  // namespace

QCoro::Task<AdminPlatformConfigModel> AdminConfigRepository::get() const
{
    // Kept in the coroutine's frame, so the handle lives across the suspension below.
    const ApiServiceV2 api = this->api();
    co_return configFromAnswer(co_await api.get(kAdminConfigPath));
}

QCoro::Task<AdminPlatformConfigModel>
AdminConfigRepository::update(AdminPlatformConfigModel model) const
{
    const ApiServiceV2 api = this->api();
    // Version fields go out only for platforms this very model has marked dirty.
    nlohmann::ordered_json body = model.toPatchBody();
    co_return configFromAnswer(co_await api.patch(kAdminConfigPath, std::move(body)));
}

QCoro::Task<void> AdminConfigRepository::updateMoreTileLayout(MoreTileLayout layout) const
{
    const ApiServiceV2 api = this->api();
    nlohmann::ordered_json body{{"moreTileLayout", layout.toJson()}};
    co_await api.patch(kAdminConfigPath, std::move(body));
}

}  // namespace vorna
