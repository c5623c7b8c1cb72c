#pragma once

#include <QString>
#include <QUrl>

namespace vorna {

// The settings of sign-in, from the environment file, none built into the program: the
// terms and privacy pages (VORNA_TERMS_URL, VORNA_PRIVACY_URL), the fallback support phone
// (VORNA_SUPPORT_PHONE), the Google OAuth client identifier (GOOGLE_OAUTH_CLIENT_ID) and
// Google's authorization endpoint (GOOGLE_OAUTH_AUTHORIZE_URL, Google's own when unset). A
// missing, blank or "null" value, or an environment file not loaded, reads as empty.
class SignInSettings final
{
public:
    static QString termsUrl();
    static QString privacyUrl();
    static QString supportPhone();
    static QString googleClientId();
    static QUrl googleAuthorizeUrl();
};

}  // namespace vorna
