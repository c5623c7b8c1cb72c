#pragma once

#include <QString>
#include <QUrl>

#include <vector>

namespace vorna {

// The settings of sign-in, from the environment file, none built into the program: the
// terms and privacy pages (VORNA_TERMS_URL, VORNA_PRIVACY_URL), the fallback support phone
// (VORNA_SUPPORT_PHONE), the Google OAuth client identifier (GOOGLE_OAUTH_CLIENT_ID) and
// Google's authorization endpoint (GOOGLE_OAUTH_AUTHORIZE_URL, Google's own when unset), and
// for the development flavour the quick-login accounts (VORNA_DEV_QUICK_LOGIN, entries
// "label=phone" joined by ";") with their one code (VORNA_DEV_QUICK_LOGIN_CODE). A missing,
// blank or "null" value, or an environment file not loaded, reads as empty.
class SignInSettings final
{
public:
    struct QuickLoginAccount
    {
        QString label;
        QString phone;

        bool operator==(const QuickLoginAccount &) const = default;
    };

    static QString termsUrl();
    static QString privacyUrl();
    static QString supportPhone();
    static QString googleClientId();
    static QUrl googleAuthorizeUrl();
    // Entries without a label or a phone are left out.
    static std::vector<QuickLoginAccount> devQuickLoginAccounts();
    static QString devQuickLoginCode();
};

}  // namespace vorna
