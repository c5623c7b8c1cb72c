#pragma once

#include "features/order/api/order_create_request.h"
#include "features/order/api/order_v2_repository.h"

#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// Recording a counter sale with POST "/orders/walk-in" as a WriteIntent runs it. The sale
// carries no key: an unanswered one is read back among the dealer's newest orders, placed
// since the attempt with the same goods and payment.
struct WalkInSaleWrite final
{
    using Value = OrderV2Model;

    OrderV2Repository repository;
    WalkInCreateRequest request;

    QString figures() const;
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<OrderV2Model> send(WriteAttempt attempt) const;
    QCoro::Task<std::optional<OrderV2Model>> readBack(WriteAttempt attempt) const;
};

}  // namespace vorna
