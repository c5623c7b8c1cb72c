#pragma once

#include <QCoro/QCoroTask>

#include <QString>

#include <set>
#include <utility>

class QWidget;

namespace vorna {

// The orders a page is acting on, from the press (and the sheet it may open) to the end of
// the write: a second press on such an order does nothing. A member of the page.
class OrdersInFlight final
{
public:
    bool running(const QString &orderId) const { return m_running.contains(orderId); }

    // Starts the flow that start() makes, unless one runs for orderId; start is called at
    // once, so nothing of a refused press happens. The flow ends when page goes.
    template <typename Start> void run(const QWidget *page, const QString &orderId, Start start)
    {
        if (!m_running.insert(orderId).second)
            return;
        follow(page, orderId, start());
    }

private:
    void follow(const QWidget *page, const QString &orderId, QCoro::Task<void> flow);
    QCoro::Task<void> awaitFlow(const QWidget *page, QString orderId, QCoro::Task<void> flow);

    std::set<QString> m_running;
};

}  // namespace vorna
