#include "network_transport.h"

#include "core/utils/connection_gate.h"

#include <QCoro/QCoroFuture>

#include <QPointer>

namespace vorna {

NetworkTransport::NetworkTransport(Limits limits)
    : m_limits(limits)
{}

QCoro::Task<HttpResponse> NetworkTransport::send(HttpRequest request)
{
    // The first connections of a launch wait for the roots being read beside the first frame.
    if (QFuture<void> roots = connectionsReady(); !roots.isFinished())
        co_await roots;
    for (const QPointer<QObject> &cancelOn : std::as_const(request.cancelOn)) {
        if (!cancelOn)
            co_return HttpResponse::failed(QStringLiteral("cancelled"));
    }
    NetworkStack *stack = networkStack();
    if (!stack)
        co_return HttpResponse::failed(QStringLiteral("noNetworkStack"));
    co_return co_await stack->send(std::move(request), m_limits);
}

}  // namespace vorna
