#pragma once

#include <QCoro/QCoroTask>

#include <any>
#include <coroutine>
#include <memory>

namespace vorna {

// The value a pushed page is closed with, for whoever pushed it.
class RouteResult final
{
public:
    // The first completion counts; later ones are ignored. The waiter goes on from the event
    // loop, after the closing tap has been handled.
    void complete(std::any value);
    bool isComplete() const { return m_complete; }

    // Completes with the value given to complete(); at once when it already was.
    static QCoro::Task<std::any> wait(std::shared_ptr<RouteResult> result);

private:
    class Awaiter;

    bool m_complete = false;
    std::any m_value;
    std::coroutine_handle<> m_waiter;
};

}  // namespace vorna
