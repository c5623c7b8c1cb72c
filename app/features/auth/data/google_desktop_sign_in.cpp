/*
 * Runs one browser sign-in from start to finish. The listener has to be bound first, since its
 * port is part of the redirect URI, which goes into the authorization URL and again into the code
 * exchange. The challenge leaves through the browser while the verifier stays in run until the
 * exchange, which ties the code to this attempt. A timeout ends with no value, a failed step with
 * an exception.
 */
#include "google_desktop_sign_in.h"

#include "loopback_listener.h"
#include "pkce_pair.h"

#include "features/auth/data/repository/google_login_repository.h"

#include "core/openers/link_scope.h"

#include <QUrlQuery>

namespace vorna {

namespace {

constexpr int kStateBytes = 24;

// Turns an exception from the launch into false, so run reports the same error whether the launch
// was refused or threw.
QCoro::Task<bool> openInSystemBrowser(QString url)
{
    try {
        co_return co_await launchLink(std::move(url), LaunchMode::externalApplication,
                                      LinkScope::web());
    } catch (...) {
        co_return false;
    }
}

}  // namespace

QUrl GoogleDesktopSignIn::authorizationUrl(const Options &options, const QString &redirectUri,
                                           const QString &codeChallenge, const QString &state)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("client_id"), options.clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), redirectUri);
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid email profile"));
    query.addQueryItem(QStringLiteral("code_challenge"), codeChallenge);
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    query.addQueryItem(QStringLiteral("state"), state);
    QUrl url = options.authorizeUrl;
    // Replaces the whole query, so parameters already present in authorizeUrl do not survive.
    url.setQuery(query);
    return url;
}

QCoro::Task<std::optional<GoogleAuthModel>> GoogleDesktopSignIn::run(Options options)
{
    LoopbackListener listener;
    if (!listener.start())
        throw DesktopSignInError("Could not start the loopback listener");
    const QString redirectUri = listener.redirectUri();
    const PkcePair pkce = PkcePair::generate();
    const QString state = PkcePair::randomToken(kStateBytes);
    const QUrl url = authorizationUrl(options, redirectUri, pkce.challenge, state);
    // Full encoding sends the spaces in the scope as %20, giving "openid%20email%20profile".
    const bool opened = co_await openInSystemBrowser(url.toString(QUrl::FullyEncoded));
    if (!opened)
        throw DesktopSignInError("Could not open the system browser");

    // Waits up to 300 seconds, five minutes. A user who just closes the browser page is noticed
    // only when this runs out.
    const std::optional<QUrlQuery> redirect = co_await listener.firstRequest(kWaitLimit);
    if (!redirect)
        co_return std::nullopt;
    // Only the browser that this attempt sent carries its state: any other local program's
    // request is refused.
    if (redirect->queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded) != state)
        throw DesktopSignInError("The redirect does not answer this sign-in");
    const QString code = redirect->queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    // A declined consent comes back without a code but with an error such as "access_denied",
    // which becomes the exception's message.
    if (!redirect->hasQueryItem(QStringLiteral("code"))) {
        const QString error = redirect->queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);
        throw DesktopSignInError(error.isEmpty() ? "No authorization code from Google"
                                                 : error.toStdString());
    }
    const GoogleLoginRepository repository;
    // OAuth requires the same redirect URI here as in the authorization request, so the string
    // made above is reused.
    GoogleAuthModel answer = co_await repository.exchangeCode(code, pkce.verifier, redirectUri);
    co_return answer;
}

}  // namespace vorna
