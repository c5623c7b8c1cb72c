/*
 * Wraps the network stack's loopback server for a sign-in redirect. The page it answers with is
 * fixed at construction; start must succeed before redirectUri is used, because the port is known
 * only once the listener is bound.
 */
#include "loopback_listener.h"

#include "core/network/network_stack.h"

namespace vorna {

namespace {

QByteArray answer()
{
    const QByteArray body = LoopbackListener::answerBody();
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

LoopbackListener::LoopbackListener()
{
    // Without a network stack m_server stays null: start gives false, port 0 and firstRequest none
    // at once.
    if (NetworkStack *stack = networkStack())
        m_server = stack->loopbackServer(answer());
}

// Defaulted here, where LoopbackServer is a complete type, because unique_ptr needs that to delete
// it.
LoopbackListener::~LoopbackListener() = default;

QByteArray LoopbackListener::answerBody()
{
    return "<html><body style=\"font-family: sans-serif; padding: 40px;\">Signed in -- you can "
           "close this window and return to Vorna.</body></html>";
}

bool LoopbackListener::start()
{
    return m_server && m_server->start();
}

quint16 LoopbackListener::port() const
{
    return m_server ? m_server->port() : 0;
}

QString LoopbackListener::redirectUri() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(port());
}

QCoro::Task<std::optional<QUrlQuery>>
LoopbackListener::firstRequest(std::chrono::milliseconds limit)
{
    if (!m_server)
        co_return std::nullopt;
    co_return co_await m_server->firstRequest(limit);
}

void LoopbackListener::close()
{
    if (m_server)
        m_server->close();
}

}  // namespace vorna
