/*
 * Turns a location text into a coverage state: availableatlocation() checks the connection, emits
 * loading, parses the text, asks the repository and emits the decided answer or an error. The page
 * may go away or a newer check may start during a wait, so the page is held by a guarded pointer
 * and each check by its number.
 */
#include "order_cubit.h"

#include "core/network/message_code.h"
#include "core/utils/connectivity_check.h"
#include "l10n/l10n.h"

#include <nlohmann/json.hpp>

#include <QPointer>
#include <QWidget>

#include <cmath>
#include <optional>

namespace vorna {

namespace {

struct CoveragePosition
{
    double lat = 0;
    double lng = 0;
};

// The first two comma-separated parts as numbers, each trimmed; later parts are ignored.
std::optional<CoveragePosition> coveragePositionOf(const QString &location)
{
    const QStringList parts = location.split(u',');
    if (parts.size() < 2)
        return std::nullopt;
    bool latOk = false;
    bool lngOk = false;
    const double lat = parts[0].trimmed().toDouble(&latOk);
    const double lng = parts[1].trimmed().toDouble(&lngOk);
    if (!latOk || !lngOk || !std::isfinite(lat) || !std::isfinite(lng))
        return std::nullopt;
    return CoveragePosition{lat, lng};
}

}  // namespace

OrderCubit::OrderCubit(CoverageRepositoryV2 repository, JsonFileStore *store)
    : PersistedCubit<OrderState>(OrderState{}, QStringLiteral("OrderCubit"), store)
    , m_repository(std::move(repository))
{}

QCoro::Task<void> OrderCubit::availableatlocation(const QWidget *context, QString location)
{
    const Owner owner = this->owner();
    const QPointer<const QWidget> page(context);
    const bool online = co_await owner.call(checkConnectivity());
    if (!online || !page)
        co_return;
    // Counted only after the connection check, so an offline call does not displace a running one.
    // If check 2 starts while check 1 waits for its answer, the latest is 2 and the answer to 1 is
    // dropped.
    const quint64 check = ++m_latestCheck;
    emit({OrderLoading{}});
    const std::optional<CoveragePosition> position =
        location == u"," ? std::nullopt : coveragePositionOf(location);
    if (!position)
        co_return emit({OrderError{l10n::locationNotEnabled(page)}});

    const CoverageRepositoryV2 repository = m_repository.ownedBy(owner);
    QCoro::Task<CoverageModel> call =
        asApiFailure(repository.getCoverage(position->lat, position->lng));
    auto outcome = co_await owner.attempt(std::move(call));
    if (check != m_latestCheck)
        co_return;
    // A success needs no text from the page, so it is emitted even when the page has gone.
    if (outcome)
        co_return emit(OrderState::decide(std::move(outcome).value()));
    if (page)
        emit({OrderError{messageCode(outcome.error().code(), page)}});
}

}  // namespace vorna
