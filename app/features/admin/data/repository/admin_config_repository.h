#pragma once

#include "features/admin/data/model/admin_platform_config_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

struct MoreTileLayout;

// The platform configuration: GET and PATCH "/admin/config". A read goes through the
// client's memory cache unless the copy is fresh(); every write empties it.
class AdminConfigRepository final : public ApiRepository<AdminConfigRepository>
{
public:
    AdminConfigRepository() = default;

    // Throws ModelFormatError when the answer is no object.
    QCoro::Task<AdminPlatformConfigModel> get() const;
    // PATCH with the model's toPatchBody; the document after the change.
    QCoro::Task<AdminPlatformConfigModel> update(AdminPlatformConfigModel model) const;
    // PATCH {"moreTileLayout": layout} and nothing else; the answer is not read.
    QCoro::Task<void> updateMoreTileLayout(MoreTileLayout layout) const;
};

}  // namespace vorna
