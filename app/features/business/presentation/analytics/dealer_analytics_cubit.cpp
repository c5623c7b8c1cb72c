/*
 * Holds which range is chosen and how far its figures have come. load publishes a loading state,
 * awaits the repository and publishes the figures or an error code.
 */
#include "dealer_analytics_cubit.h"

#include "core/network/api_exception.h"

namespace vorna {

DealerAnalyticsCubit::DealerAnalyticsCubit(DealerAnalyticsRepository repository)
    : Cubit(DealerAnalyticsState{})
    , m_repository(std::move(repository))
{}

void DealerAnalyticsCubit::publish(AnalyticsRange range,
                                   decltype(DealerAnalyticsState::phase) phase)
{
    // The serial grows by one with each published state, so two states with the same range and
    // phase still differ.
    emit({.range = range, .phase = std::move(phase), .serial = state().serial + 1});
}

QCoro::Task<void> DealerAnalyticsCubit::load(QString dealerId,
                                             std::optional<AnalyticsRange> range,
                                             std::optional<QString> from,
                                             std::optional<QString> to, bool fresh)
{
    const Owner owner = this->owner();
    const AnalyticsRange wanted = range.value_or(state().range);
    if (wanted == AnalyticsRange::custom) {
        // A date given alone is stored even when the call then ends for want of the other, and a
        // later call can complete the pair.
        if (from)
            m_from = std::move(from);
        if (to)
            m_to = std::move(to);
        if (!m_from || !m_to)
            co_return;
    }
    // With two loads under way holding tickets 1 and 2, m_requests is 2, so the answer to the
    // first is dropped below, be it figures or an error.
    const int ticket = ++m_requests;
    publish(wanted, DealerAnalyticsLoading{});
    const DealerAnalyticsRepository repository =
        fresh ? m_repository.fresh().ownedBy(owner) : m_repository.ownedBy(owner);
    // Stored dates are passed for the other ranges too; the repository puts them into the query
    // for the custom range alone.
    QCoro::Task<DealerAnalyticsModel> fetch =
        repository.fetch(std::move(dealerId), wanted, m_from.value_or(QString()),
                                          m_to.value_or(QString()));
    Outcome<DealerAnalyticsModel> answer = co_await owner.attempt(asApiFailure(std::move(fetch)));
    if (ticket != m_requests)
        co_return;
    if (answer)
        publish(wanted, DealerAnalyticsLoaded{std::move(answer).value()});
    else
        publish(wanted, DealerAnalyticsError{answer.error().code()});
}

}  // namespace vorna
