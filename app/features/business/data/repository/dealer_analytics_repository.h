#pragma once

#include "features/business/data/models/dealer_analytics_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

namespace vorna {

// The dealer's figures for a window, GET "/dealers/:dealerId/analytics". Catches nothing.
class DealerAnalyticsRepository final : public ApiRepository<DealerAnalyticsRepository>
{
public:
    DealerAnalyticsRepository() = default;

    // "range" always; "from" and "to" (YYYY-MM-DD) only for the custom range.
    QCoro::Task<DealerAnalyticsModel> fetch(QString dealerId, AnalyticsRange range, QString from,
                                            QString to) const;
};

}  // namespace vorna
