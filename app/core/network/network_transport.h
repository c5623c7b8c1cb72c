#pragma once

#include "http_interceptor.h"
#include "network_stack.h"

namespace vorna {

// Sends requests with the process's one connection pool, which trusts the extra TLS
// roots. Redirects are handed back as answers; a time limit that runs out aborts the
// request and fails it with the limit's name ("connectionTimeout", "sendTimeout",
// "receiveTimeout", "timeout" for the whole exchange). A request one of whose cancelOn
// objects is destroyed is aborted and fails ("cancelled" when it had not left yet). The
// network stack's library is loaded on the first request (networkStack()); without it, every
// request fails ("noNetworkStack").
class NetworkTransport final : public HttpHandler
{
public:
    using Limits = TransportLimits;

    NetworkTransport() = default;
    explicit NetworkTransport(Limits limits);

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    Limits m_limits;
};

}  // namespace vorna
