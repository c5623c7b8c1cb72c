#pragma once

#include "order_state.h"

#include "features/order/api/coverage_repository_v2.h"

#include "core/bloc/persisted_cubit.h"

#include <QCoro/QCoroTask>

class QWidget;

namespace vorna {

// The coverage at the customer's current delivery location, kept under "OrderCubit": the
// store holds the last answer (never a loading or error state), and a restart begins with
// it decided again.
//
// Checks may overlap; only the latest one that started loading decides the state, so the
// answer for an address the customer has already left never lands after the newer one.
class OrderCubit final : public PersistedCubit<OrderState>
{
public:
    explicit OrderCubit(CoverageRepositoryV2 repository = {},
                        JsonFileStore *store = PersistedStateStore::current());

    // Checks the coverage at location, "latitude,longitude". context gives the texts and
    // whether the asking page is still shown: offline, or with the page gone, nothing is
    // emitted. A text that is not two numbers ends in OrderError "Location not enabled";
    // a failure in OrderError with its code's text.
    QCoro::Task<void> availableatlocation(const QWidget *context, QString location);

private:
    CoverageRepositoryV2 m_repository;
    quint64 m_latestCheck = 0;
};

}  // namespace vorna
