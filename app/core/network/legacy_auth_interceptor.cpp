/*
 * Attaches the stored legacy session to outgoing requests and keeps it fresh. intercept runs
 * tokenCheck before it reads the token it will send, so a renewal or a logout there decides the
 * header. tokenCheck compares the expiries inside both stored tokens with the clock and either
 * logs out or joins sharedRefresh, which uses a static slot to run one doRefresh for all waiting
 * requests. A failed renewal comes back as false, and the request still goes on.
 */
#include "legacy_auth_interceptor.h"

#include "answer_body.h"

#include "api_endpoint.h"
#include "api_exception.h"
#include "auth_model.h"
#include "bearer_interceptor.h"
#include "http_pipeline.h"
#include "jwt_claims.h"
#include "network_transport.h"
#include "shared_result.h"

#include "core/session/logout_request.h"
#include "core/utils/clock.h"
#include "core/utils/secure_storage.h"
#include "flavors.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

// The renewal that is running, shared by every request that finds the token expired.
std::shared_ptr<SharedResult<bool>> &refreshSlot()
{
    static std::shared_ptr<SharedResult<bool>> slot;
    return slot;
}

bool toLegacyApi(const QUrl &url)
{
    const QUrl base(F::baseUrl());
    // An invalid or hostless base URL matches nothing, so no stored token is added then.
    return base.isValid() && !base.host().isEmpty() && sameOrigin(url, base);
}

}  // namespace

LegacyAuthInterceptor::LegacyAuthInterceptor(SecureStorage *store)
    : m_store(store ? *store : secureStorage())
{}

QCoro::Task<HttpResponse> LegacyAuthInterceptor::intercept(HttpRequest request, HttpHandler &next)
{
    if (toLegacyApi(request.url)) {
        const QString token = co_await m_store.getAccessToken();
        if (!token.isEmpty()) {
            co_await tokenCheck();
            // Read again, because tokenCheck may have rotated the token since the first read.
            const QString current = co_await m_store.getAccessToken();
            // Empty after a forced logout: the request goes out without a session.
            if (!current.isEmpty())
                request.headers.set(QByteArrayLiteral("Authorization"),
                                    "Bearer " + current.toUtf8());
        }
    }
    // A form's own type (a multipart upload) stays.
    if (!request.headers.contains("Content-Type"))
        request.headers.set(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    // Both flags are taken here because the send below moves the request away.
    const bool carriedBearer = request.headers.contains("Authorization");
    const bool localeUpdate = request.url.path().contains(QLatin1String("updatepreferredlocale"));
    HttpResponse response = co_await next.send(std::move(request));
    // received() keeps a transport failure from ending the session. A 401 to the locale update is
    // handed back without a logout.
    if (response.received() && response.status == 401 && carriedBearer && !localeUpdate)
        co_await logout();
    co_return response;
}

QCoro::Task<void> LegacyAuthInterceptor::tokenCheck()
{
    const QString access = co_await m_store.getAccessToken();
    const QString refresh = co_await m_store.getRefreshToken();
    // Without both tokens there is nothing to renew, so the request goes on with what is stored.
    if (access.isEmpty() || refresh.isEmpty())
        co_return;
    const std::optional<qint64> accessExpiry = jwtExpiryMs(access);
    const std::optional<qint64> refreshExpiry = jwtExpiryMs(refresh);
    if (!accessExpiry || !refreshExpiry)
        throw ApiException(0, QStringLiteral("unknown"),
                           QStringLiteral("The stored legacy session token cannot be decoded"));
    if (Clock::current().now().toMSecsSinceEpoch() > *refreshExpiry) {
        // The session is over; renewing it now would sign the user in again.
        co_await logout();
        co_return;
    }
    // Expiry is strict: with an expiry of 5000, a clock at 5000 still sends the token and 5001
    // renews it. The <= in doRefresh is the exact counterpart, so the two agree on every
    // millisecond.
    if (Clock::current().now().toMSecsSinceEpoch() > *accessExpiry)
        co_await sharedRefresh();
}

QCoro::Task<void> LegacyAuthInterceptor::sharedRefresh()
{
    auto &slot = refreshSlot();
    // Latecomers wait for the running renewal and ignore its result, since intercept reads the
    // store again either way.
    if (slot) {
        SharedAwaiter<bool> shared{slot};
        co_await shared;
        co_return;
    }
    const auto pending = std::make_shared<SharedResult<bool>>();
    // The slot is filled before doRefresh can suspend; otherwise a request running in between
    // would start a second renewal.
    slot = pending;
    const bool refreshed = co_await doRefresh();
    // The slot is emptied before complete(), which resumes the waiters at once: one that needs
    // another renewal must be able to start it instead of getting this finished result.
    if (slot == pending)
        slot.reset();
    pending->complete(refreshed);
}

QCoro::Task<bool> LegacyAuthInterceptor::doRefresh()
{
    // A sign-out (or a switch of user) while the renewal runs drops its tokens.
    const quint64 generation = m_store.sessionGeneration();
    try {
        // A renewal that finished while this request read the old tokens has already
        // rotated them: the stored access token is then valid again.
        const QString access = co_await m_store.getAccessToken();
        const QString refresh = co_await m_store.getRefreshToken();
        if (refresh.isEmpty())
            co_return false;
        if (const auto expiry = jwtExpiryMs(access);
            expiry && Clock::current().now().toMSecsSinceEpoch() <= *expiry)
            co_return true;

        Json body = Json::object();
        body["refToken"] = refresh.toStdString();
        HttpRequest request;
        request.method = "POST";
        request.url = QUrl(ApiEndpoint::jwtRefreshUrl());
        request.path = request.url.path();
        request.headers.set(QByteArrayLiteral("Content-Type"),
                            QByteArrayLiteral("application/json"));
        request.body = QByteArray::fromStdString(body.dump());
        // Without interceptors, this request cannot come back through intercept and wait for the
        // very renewal it belongs to.
        HttpPipeline plain(HttpPipeline::Interceptors{}, std::make_shared<NetworkTransport>());
        const HttpResponse response = co_await plain.send(std::move(request));
        if (!response.received() || response.status < 200 || response.status > 299)
            co_return false;
        const std::optional<AuthModel> tokens = AuthModel::fromMap(decodeAnswerBody(response.body));
        if (!tokens || m_store.sessionGeneration() != generation)
            co_return false;
        co_await m_store.setAccessToken(tokens->authToken);
        // The write above may suspend, so the session is compared again before the second token is
        // stored.
        if (m_store.sessionGeneration() != generation)
            co_return false;
        co_await m_store.setRefreshToken(tokens->refToken);
        co_return true;
    } catch (...) {
        // The request goes on with whatever token it then finds.
        co_return false;
    }
}

QCoro::Task<void> LegacyAuthInterceptor::logout()
{
    return logoutRequest().raise();
}

}  // namespace vorna
