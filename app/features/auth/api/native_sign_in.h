#pragma once

#include <QCoro/QCoroTask>

#include <QString>

#include <stdexcept>

namespace vorna {

// The native sign-in of a provider ("google" or "apple") that this platform does not have.
class OAuthPlatformUnsupported final : public std::runtime_error
{
public:
    explicit OAuthPlatformUnsupported(QString provider);

    const QString &provider() const { return m_provider; }

private:
    QString m_provider;
};

// What a native Google sign-in gives; the desktop never produces one.
struct GoogleTokenResult final
{
    QString idToken;
};

// The native sign-in tokens. The desktop has neither: both fail at once with
// OAuthPlatformUnsupported ("google", "apple").
QCoro::Task<GoogleTokenResult> getGoogleToken();
QCoro::Task<QString> getAppleIdentityToken();

}  // namespace vorna
