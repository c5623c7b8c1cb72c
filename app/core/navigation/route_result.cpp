/*
 * Hands a page's closing value to the coroutine that waits for it, whichever side comes first. If
 * complete() ran earlier, wait() takes the stored value without suspending; otherwise the handle
 * is stored and complete() queues its resumption. There is room for one waiter, and the value is
 * moved out to it.
 */
#include "route_result.h"

#include <QCoreApplication>

namespace vorna {

class RouteResult::Awaiter final
{
public:
    explicit Awaiter(std::shared_ptr<RouteResult> result)
        : m_result(std::move(result))
    {}

    bool await_ready() const { return m_result->m_complete; }
    void await_suspend(std::coroutine_handle<> waiter) { m_result->m_waiter = waiter; }
    std::any await_resume() { return std::move(m_result->m_value); }

private:
    // Shared ownership keeps the result alive while the coroutine is suspended, even if the
    // pushing side drops its pointer.
    std::shared_ptr<RouteResult> m_result;
};

void RouteResult::complete(std::any value)
{
    if (m_complete)
        return;
    m_complete = true;
    m_value = std::move(value);
    // The handle is cleared as it is taken, so it is resumed only once.
    if (const std::coroutine_handle<> waiter = std::exchange(m_waiter, {})) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [waiter] { waiter.resume(); }, Qt::QueuedConnection);
    }
}

QCoro::Task<std::any> RouteResult::wait(std::shared_ptr<RouteResult> result)
{
    Awaiter awaiter(std::move(result));
    co_return co_await awaiter;
}

}  // namespace vorna
