#pragma once

#include "features/order/api/order_create_request.h"
#include "features/order/api/order_v2_repository.h"

#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// Placing an order with POST "/orders" as a WriteIntent runs it. The create carries no key:
// an unanswered one is read back among the customer's orders in every open status, placed
// since the attempt at the same dealer with the same goods and total.
struct OrderCreateWrite final
{
    using Value = OrderV2Model;

    OrderV2Repository repository;
    OrderCreateRequest request;
    // The dealer of the accepted quote; empty when it named none.
    QString dealerId;

    QString figures() const;
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<OrderV2Model> send(WriteAttempt attempt) const;
    QCoro::Task<std::optional<OrderV2Model>> readBack(WriteAttempt attempt) const;
};

}  // namespace vorna
