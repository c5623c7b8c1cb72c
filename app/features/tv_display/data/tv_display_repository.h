#pragma once

#include "features/tv_display/data/tv_display_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The TVs linked to a dealer's shop, "/dealers/:dealerId/tv-displays". Holds no state.
class TvDisplayRepository final : public ApiRepository<TvDisplayRepository>
{
public:
    TvDisplayRepository() = default;

    // Always read afresh; an element that is not an object fails the read.
    QCoro::Task<std::vector<TvDisplayModel>> list(QString dealerId) const;
    // POST {"code": code}; the answer is not read.
    QCoro::Task<void> link(QString dealerId, QString code) const;
    // POST ".../:displayId/revoke" without a body.
    QCoro::Task<void> revoke(QString dealerId, QString displayId) const;
};

}  // namespace vorna
