/*
 * Reads the sign-in settings from the loaded environment, anew on each call. The getters share one
 * helper that trims the value and reduces the unusable cases to an empty string, so callers need
 * to test for emptiness alone. The authorization endpoint has a fallback, and the quick-login list
 * is parsed from a single value.
 */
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

std::vector<SignInSettings::QuickLoginAccount> SignInSettings::devQuickLoginAccounts()
{
    std::vector<QuickLoginAccount> accounts;
    const QStringList entries =
        signInSetting(QStringLiteral("VORNA_DEV_QUICK_LOGIN")).split(u';', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        // The first "=" splits, so a later one stays in the phone. "Ann=100; Bob ;=5" gives one
        // account, Ann with 100: "Bob" has no "=", which makes its phone empty, and "=5" has no
        // label.
        const qsizetype equals = entry.indexOf(u'=');
        const QString label = entry.left(equals).trimmed();
        const QString phone = equals < 0 ? QString() : entry.mid(equals + 1).trimmed();
        if (!label.isEmpty() && !phone.isEmpty())
            accounts.push_back({label, phone});
    }
    return accounts;
}

QString SignInSettings::devQuickLoginCode()
{
    return signInSetting(QStringLiteral("VORNA_DEV_QUICK_LOGIN_CODE"));
}

}  // namespace vorna
