#pragma once

#include "http_interceptor.h"

#include <chrono>
#include <optional>

namespace vorna {

// Sends requests with the process's one connection pool, which trusts the extra TLS
// roots. Redirects are handed back as answers; a time limit that runs out aborts the
// request and fails it with the limit's name ("connectionTimeout", "sendTimeout",
// "receiveTimeout", "timeout" for the whole exchange). A request one of whose cancelOn
// objects is destroyed is aborted and fails ("cancelled" when it had not left yet).
class NetworkTransport final : public HttpHandler
{
public:
    struct Limits
    {
        std::chrono::milliseconds connect{15'000};
        std::chrono::milliseconds send{15'000};
        std::chrono::milliseconds receive{30'000};
        // For the whole exchange, when set.
        std::optional<std::chrono::milliseconds> total;
    };

    NetworkTransport() = default;
    explicit NetworkTransport(Limits limits);

    QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
    Limits m_limits;
};

}  // namespace vorna
