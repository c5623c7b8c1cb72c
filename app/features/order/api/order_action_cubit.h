#pragma once

#include "order_action_state.h"

#include "features/cash/api/cash_repository.h"
#include "features/order/api/order_v2_repository.h"

#include "core/bloc/cubit.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <set>

namespace vorna {

// The one holder through which the app changes an existing order, shared by every page.
// Each operation emits loading, makes its one call and emits the outcome with the order's
// id and the caller's origin; it completes when the call has and never throws. A success
// adds one to the order-change signal before the holder's listeners hear of it. Operations
// on different orders may overlap, each emitting its own outcome in completion order; one
// asked for an order (or an agent's cash) whose operation still runs does nothing at all.
class OrderActionCubit final : public Cubit<OrderActionState>
{
public:
    explicit OrderActionCubit(OrderV2Repository repository = {}, CashRepository cash = {});

    // A fresh origin for a page's actions; never 0.
    static OrderActionOrigin newOrigin();

    // transition.to is the target status; only the optional values given are sent.
    QCoro::Task<void> transition(QString orderId, OrderV2Repository::Transition transition,
                                 OrderActionOrigin origin = 0);
    QCoro::Task<void> markPaid(QString orderId, OrderActionOrigin origin = 0);
    QCoro::Task<void> reportIssue(QString orderId, std::optional<qint64> amount,
                                  std::optional<QString> note, QString type,
                                  OrderActionOrigin origin = 0);
    QCoro::Task<void> rate(QString orderId, QString comment, int stars,
                           OrderActionOrigin origin = 0);
    // Records that a staff member handed over amount rupees; ends in OrderActionSettled with
    // the key, and announces no order change. The caller makes the key.
    QCoro::Task<void> settleCash(QString agentUserId, qint64 amount, QString dealerId,
                                 QString idempotencyKey, OrderActionOrigin origin = 0);

private:
    // Emits loading and marks subject busy, or false when an operation on it still runs.
    bool begin(const QString &subject, const QString &orderId, OrderActionOrigin origin);
    QCoro::Task<void> settle(QCoro::Task<OrderV2Model> call, QString orderId,
                             OrderActionOrigin origin);
    void publish(OrderActionState next);

    OrderV2Repository m_repository;
    CashRepository m_cash;
    // The orders, and the agents' cash ("cash:" + agent id), with an operation running.
    std::set<QString> m_busy;
};

}  // namespace vorna
