#include "sign_in_settings.h"

#include "core/config/dot_env.h"

namespace vorna {

namespace {

QString signInSetting(const QString &key)
{
    if (!DotEnv::isInitialized())
        return {};
    const QString value = DotEnv::env().value(key).trimmed();
    return value == QLatin1String("null") ? QString() : value;
}

}  // namespace

QString SignInSettings::termsUrl()
{
    return signInSetting(QStringLiteral("VORNA_TERMS_URL"));
}

QString SignInSettings::privacyUrl()
{
    return signInSetting(QStringLiteral("VORNA_PRIVACY_URL"));
}

QString SignInSettings::supportPhone()
{
    return signInSetting(QStringLiteral("VORNA_SUPPORT_PHONE"));
}

QString SignInSettings::googleClientId()
{
    return signInSetting(QStringLiteral("GOOGLE_OAUTH_CLIENT_ID"));
}

QUrl SignInSettings::googleAuthorizeUrl()
{
    const QString configured = signInSetting(QStringLiteral("GOOGLE_OAUTH_AUTHORIZE_URL"));
    return QUrl(configured.isEmpty()
                    ? QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth")
                    : configured);
}

}  // namespace vorna
