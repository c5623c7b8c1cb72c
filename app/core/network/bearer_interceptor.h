#pragma once

#include "http_interceptor.h"

namespace vorna {

class SecureStorage;

// Puts "Authorization: Bearer <access token>" on requests to the API host, reading the
// token when the request is sent. Requests to any other origin never carry it.
class BearerInterceptor final : public HttpInterceptor
{
public:
    BearerInterceptor(SecureStorage &store, QUrl apiBase);

    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override;

private:
    SecureStorage &m_store;
    QUrl m_apiBase;
};

// Same scheme, host (ignoring case) and port.
bool sameOrigin(const QUrl &a, const QUrl &b);

}  // namespace vorna
