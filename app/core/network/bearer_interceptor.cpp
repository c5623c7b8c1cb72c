/*
 * Adds the stored access token to a request for the API's own origin, then passes it down the
 * chain; without a token the request goes on as it came.
 */
#include "bearer_interceptor.h"

#include "core/utils/secure_storage.h"

namespace vorna {

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    // An omitted port reads as -1, so an explicit 443 does not match it.
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(-1) == b.port(-1);
}

BearerInterceptor::BearerInterceptor(SecureStorage &store, QUrl apiBase)
    : m_store(store)
    , m_apiBase(std::move(apiBase))
{}

QCoro::Task<HttpResponse> BearerInterceptor::intercept(HttpRequest request, HttpHandler &next)
{
    if (sameOrigin(request.url, m_apiBase)) {
        const QString token = co_await m_store.getAccessTokenV2();
        if (!token.isEmpty())
            request.headers.set(QByteArrayLiteral("Authorization"), "Bearer " + token.toUtf8());
    }
    co_return co_await next.send(std::move(request));
}

}  // namespace vorna
