#pragma once

#include "http_interceptor.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace vorna {

class SecureStorage;

// The legacy API's session on its requests: renews an expired access token through
// "jwtRefresh" (one renewal at a time for the whole process), puts the bearer token on
// requests to the legacy API's host only, and signs the user out when such a request is
// answered 401.
class LegacyAuthInterceptor final : public HttpInterceptor
{
public:
    // What the forced logout does in the interface. The identity and saved-address holders
    // and the sign-in page live above the core, so the app shell fills these in; each is
    // given the root navigator's widget and runs only while it is mounted.
    struct InterfaceSteps
    {
        // Reset the session's holders (the profile, the saved addresses); a failure of one
        // is ignored and does not stop the others.
        std::vector<std::function<void(QWidget *navigator)>> resetHolders;
        // Replace the current page with the sign-in page on its phone channel.
        std::function<void(QWidget *navigator)> openSignIn;
    };

    // store null: the process-wide secure store.
    explicit LegacyAuthInterceptor(SecureStorage *store = nullptr);

    QCoro::Task<HttpResponse> intercept(HttpRequest request, HttpHandler &next) override;

    // Renews the legacy access token when it has expired; signs out when the refresh
    // token has. Throws ApiException when a stored token cannot be decoded.
    QCoro::Task<void> tokenCheck();

    // The forced logout: device clean-up, the tokens, the key-value store, then the
    // interface steps. Also used by the shell when the user's business is deactivated.
    static QCoro::Task<void> logout();

    static InterfaceSteps &interfaceSteps();

private:
    QCoro::Task<void> sharedRefresh();
    QCoro::Task<bool> doRefresh();

    SecureStorage &m_store;
};

}  // namespace vorna
