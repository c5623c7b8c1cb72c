/*
 * Holds an order's id in a set while its flow runs, and takes it out when the flow ends, with or
 * without a failure.
 */
#include "orders_in_flight.h"

#include "core/bloc/owner.h"

#include <QWidget>

#include <exception>

namespace vorna {

void OrdersInFlight::follow(const QWidget *page, const QString &orderId, QCoro::Task<void> flow)
{
    launch(awaitFlow(page, orderId, std::move(flow)));
}

QCoro::Task<void> OrdersInFlight::awaitFlow(const QWidget *page, QString orderId,
                                            QCoro::Task<void> flow)
{
    // The page owns this object: while the page lives, so does m_running.
    const Owner owner(page);
    std::exception_ptr failure;
    try {
        co_await owner.call(std::move(flow));
    } catch (const OwnerGone &) {
        co_return;
    } catch (...) {
        // Kept until the id is erased; thrown on at once, it would leave the order blocked.
        failure = std::current_exception();
    }
    m_running.erase(orderId);
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace vorna
