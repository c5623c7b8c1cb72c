#pragma once

#include "http_interceptor.h"

#include <memory>

namespace vorna {

class SecureStorage;

// The legacy API's session on its requests: renews an expired access token through
// "jwtRefresh" (one renewal at a time for the whole process), puts the bearer token on
// requests to the legacy API's host only, and signs the user out when such a request is
// answered 401.
class LegacyAuthInterceptor final : public HttpInterceptor
{
public:
    // store null: the process-wide secure store.
    explicit LegacyAuthInterceptor(SecureStorage *store = nullptr);

    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override;

    // Renews the legacy access token when it has expired; signs out when the refresh
    // token has. Throws ApiException when a stored token cannot be decoded.
    QCoro::Task<void> tokenCheck();

    // Raises the logout request, which the root answers with the forced logout.
    static QCoro::Task<void> logout();

private:
    QCoro::Task<void> sharedRefresh();
    QCoro::Task<bool> doRefresh();

    SecureStorage &m_store;
};

}  // namespace vorna
