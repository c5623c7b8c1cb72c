#pragma once

#include "features/auth/data/models/social_auth_model.h"

#include <QCoro/QCoroTask>

#include <QUrl>

#include <chrono>
#include <optional>
#include <stdexcept>

namespace vorna {

// A desktop sign-in step that failed on this device (no browser, no code, a refusal or
// an answer to another request); it carries no server code.
class DesktopSignInError final : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Google's authorization-code flow with PKCE (S256) through the system browser: opens
// Google's authorization page with a fresh proof key and a random state, waits for the
// browser's redirect on a one-shot loopback listener and hands the code to the server,
// which exchanges it. The redirect must carry the state that was sent.
class GoogleDesktopSignIn final
{
public:
    static constexpr std::chrono::seconds kWaitLimit{300};

    struct Options
    {
        QString clientId;
        QUrl authorizeUrl;
    };

    // The server's answer, or none when no redirect came within the limit. Local failures
    // throw DesktopSignInError, the server's refusals ApiException.
    static QCoro::Task<std::optional<GoogleAuthModel>> run(Options options);
    // The authorization request in its parameters' order.
    static QUrl authorizationUrl(const Options &options, const QString &redirectUri,
                                 const QString &codeChallenge, const QString &state);
};

}  // namespace vorna
