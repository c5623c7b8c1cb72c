#pragma once

#include <QCoro/QCoroTask>

#include <functional>

namespace vorna {

// Raised by the legacy API's client when its session has ended (a 401, an expired refresh
// token). The owner of the forced logout answers it, so the client reaches no navigation.
class LogoutRequest final
{
public:
    using Handler = std::function<QCoro::Task<void>()>;

    // The one handler; an empty one removes it.
    void setHandler(Handler handler);

    // Runs the handler and waits for it; nothing happens while none is set.
    QCoro::Task<void> raise() const;

private:
    Handler m_handler;
};

// The process-wide request, made on first use.
LogoutRequest &logoutRequest();

}  // namespace vorna
