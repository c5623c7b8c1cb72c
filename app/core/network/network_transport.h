#pragma once

#include "http_interceptor.h"

#include <chrono>

namespace vorna {

// Sends requests with the process's one connection pool. Redirects are handed back as
// answers; a time limit that runs out aborts the request and fails it with the limit's
// name ("connectionTimeout", "sendTimeout", "receiveTimeout").
class NetworkTransport final : public HttpHandler
{
public:
    struct Limits
    {
        std::chrono::milliseconds connect{15'000};
        std::chrono::milliseconds send{15'000};
        std::chrono::milliseconds receive{30'000};
    };

    NetworkTransport() = default;
    explicit NetworkTransport(Limits limits);

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    Limits m_limits;
};

}  // namespace vorna
