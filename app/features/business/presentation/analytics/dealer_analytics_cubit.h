#pragma once

#include "dealer_analytics_state.h"

#include "features/business/data/repository/dealer_analytics_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// The dealer's figures for the chosen window. Only the answer to the newest request is shown,
// whatever order the answers come in.
class DealerAnalyticsCubit final : public Cubit<DealerAnalyticsState>
{
public:
    explicit DealerAnalyticsCubit(DealerAnalyticsRepository repository = {});

    // range: none reloads the current one. For the custom range a given date replaces the
    // stored one (YYYY-MM-DD); without both dates nothing happens. fresh skips the memory
    // cache (pull to refresh).
    QCoro::Task<void> load(QString dealerId, std::optional<AnalyticsRange> range = std::nullopt,
                           std::optional<QString> from = std::nullopt,
                           std::optional<QString> to = std::nullopt, bool fresh = false);

    const std::optional<QString> &customFrom() const { return m_from; }
    const std::optional<QString> &customTo() const { return m_to; }

private:
    void publish(AnalyticsRange range, decltype(DealerAnalyticsState::phase) phase);

    DealerAnalyticsRepository m_repository;
    std::optional<QString> m_from;
    std::optional<QString> m_to;
    int m_requests = 0;
};

}  // namespace vorna
