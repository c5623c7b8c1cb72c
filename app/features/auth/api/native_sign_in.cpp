/*
 * Makes both native token requests fail with the provider's name.
 */
#include "native_sign_in.h"

namespace vorna {

OAuthPlatformUnsupported::OAuthPlatformUnsupported(QString provider)
    : std::runtime_error("no native sign-in with " + provider.toStdString() + " on this platform")
    , m_provider(std::move(provider))
{}

QCoro::Task<GoogleTokenResult> getGoogleToken()
{
    throw OAuthPlatformUnsupported(QStringLiteral("google"));
    // Not reached, but makes this a coroutine, so the throw surfaces when the task is awaited.
    co_return {};
}

QCoro::Task<QString> getAppleIdentityToken()
{
    throw OAuthPlatformUnsupported(QStringLiteral("apple"));
    co_return {};
}

}  // namespace vorna
