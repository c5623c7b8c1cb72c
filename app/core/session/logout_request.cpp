#include "logout_request.h"

#include <utility>

namespace vorna {

void LogoutRequest::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

QCoro::Task<void> LogoutRequest::raise() const
{
    // A copy: the handler may replace itself while it runs.
    const Handler handler = m_handler;
    if (handler)
        co_await handler();
}

LogoutRequest &logoutRequest()
{
    static LogoutRequest request;
    return request;
}

}  // namespace vorna
