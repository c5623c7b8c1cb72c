/*
 * Runs the actions that change an order or settle an agent's cash, and publishes their progress as
 * states. Each action goes through begin(), which refuses a subject that is already busy, and then
 * makes its call. Order actions finish in settle(), while settleCash() does the same steps itself
 * because its result is not an order. Outcomes leave through publish(), which also raises the
 * order-change signal on success.
 */
#include "order_action_cubit.h"

#include "core/notifications/order_change_signal.h"

#include <atomic>

namespace vorna {

OrderActionCubit::OrderActionCubit(OrderV2Repository repository, CashRepository cash)
    : Cubit(OrderActionState{OrderActionInitial{}})
    , m_repository(std::move(repository))
    , m_cash(std::move(cash))
{}

// The counter is shared by the whole process and incremented atomically, so the first origin is 1
// and concurrent callers get different ones.
OrderActionOrigin OrderActionCubit::newOrigin()
{
    static std::atomic<OrderActionOrigin> last = 0;
    return ++last;
}

QCoro::Task<void> OrderActionCubit::transition(QString orderId,
                                               OrderV2Repository::Transition transition,
                                               OrderActionOrigin origin)
{
    // An order is its own busy subject, so the id is passed twice: as the key in m_busy and as the
    // id in the state.
    if (!begin(orderId, orderId, origin))
        co_return;
    // This copy lives in the coroutine's frame until settle() is done, so the running call does
    // not depend on the member.
    const OrderV2Repository repository = m_repository;
    auto call = repository.transition(orderId, std::move(transition));
    co_await settle(std::move(call), orderId, origin);
}

QCoro::Task<void> OrderActionCubit::markPaid(QString orderId, OrderActionOrigin origin)
{
    if (!begin(orderId, orderId, origin))
        co_return;
    const OrderV2Repository repository = m_repository;
    auto call = repository.markPaid(orderId);
    co_await settle(std::move(call), orderId, origin);
}

QCoro::Task<void> OrderActionCubit::reportIssue(QString orderId, std::optional<qint64> amount,
                                                std::optional<QString> note, QString type,
                                                OrderActionOrigin origin)
{
    if (!begin(orderId, orderId, origin))
        co_return;
    const OrderV2Repository repository = m_repository;
    auto call = repository.reportIssue(orderId, amount, std::move(note), std::move(type));
    co_await settle(std::move(call), orderId, origin);
}

QCoro::Task<void> OrderActionCubit::rate(QString orderId, QString comment, int stars,
                                         OrderActionOrigin origin)
{
    if (!begin(orderId, orderId, origin))
        co_return;
    const OrderV2Repository repository = m_repository;
    auto call = repository.rate(orderId, std::move(comment), stars);
    co_await settle(std::move(call), orderId, origin);
}

QCoro::Task<void> OrderActionCubit::settleCash(QString agentUserId, qint64 amount, QString dealerId,
                                               QString idempotencyKey, OrderActionOrigin origin)
{
    // The prefix separates cash from orders: agent "7" is busy as "cash:7", which cannot block
    // order "7". It is built before agentUserId is moved into the call.
    const QString subject = QStringLiteral("cash:") + agentUserId;
    // Cash belongs to no order, so its states carry an empty order id.
    if (!begin(subject, {}, origin))
        co_return;
    const Owner owner = this->owner();
    const CashRepository cash = m_cash.ownedBy(owner);
    // The key is not moved here because the settled state below still needs it.
    QCoro::Task<void> call = asApiFailure(
        cash.recordSettlement(std::move(agentUserId), amount, std::move(dealerId), idempotencyKey));
    auto outcome = co_await owner.attempt(std::move(call));
    m_busy.erase(subject);
    if (!outcome)
        co_return publish({OrderActionError{outcome.error().code()}, {}, origin});
    publish({OrderActionSettled{std::move(idempotencyKey)}, {}, origin});
}

QCoro::Task<void> OrderActionCubit::settle(QCoro::Task<OrderV2Model> call, QString orderId,
                                           OrderActionOrigin origin)
{
    const Owner owner = this->owner();
    QCoro::Task<OrderV2Model> guarded = asApiFailure(std::move(call));
    auto outcome = co_await owner.attempt(std::move(guarded));
    // The subject is freed before the outcome is published, so a listener can start the next
    // action on the same order at once.
    m_busy.erase(orderId);
    if (!outcome)
        co_return publish({OrderActionError{outcome.error().code()}, orderId, origin});
    publish({OrderActionSuccess{std::move(outcome).value()}, orderId, origin});
}

bool OrderActionCubit::begin(const QString &subject, const QString &orderId,
                             OrderActionOrigin origin)
{
    // insert() both tests and marks: second is false when the subject was already there, and no
    // state is emitted then.
    if (!m_busy.insert(subject).second)
        return false;
    publish({OrderActionLoading{}, orderId, origin});
    return true;
}

// Only OrderActionSuccess raises the signal; loading, errors and settled cash do not. A closed
// holder does not raise it either.
void OrderActionCubit::publish(OrderActionState next)
{
    // Listeners of the holder find the signal already moved on.
    if (next.is<OrderActionSuccess>() && !isClosed())
        OrderChangeSignal::notify();
    emit(std::move(next));
}

}  // namespace vorna
