#pragma once

#include "me_updated.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;

namespace vorna {

class CusButton;
class KitText;

// The native sign-in token calls the card links with; a platform without a provider's
// native sign-in refuses its token with OAuthPlatformUnsupported.
struct ProviderTokenCalls final
{
    std::function<QCoro::Task<QString>()> googleToken{};
    std::function<QCoro::Task<QString>()> appleIdentityToken{};

    // Sign-in's getGoogleToken (its id token) and getAppleIdentityToken; the desktop has
    // neither, as its sign-in page, which signs in with Google through the browser instead.
    static ProviderTokenCalls nativeSignIn();
};

// Whether the account is linked to Google and to Apple, with Link and Unlink.
class LinkedAccountsCard final : public QWidget
{
    Q_OBJECT

public:
    enum class Provider { google, apple };

    LinkedAccountsCard(MeResponseModel me, MeUpdated onUpdated, ProviderTokenCalls tokens,
                       QWidget *parent = nullptr);

    void setMe(const MeResponseModel &me);
    const std::optional<Provider> &busyProvider() const { return m_busy; }
    CusButton *button(Provider provider) const;
    KitText *status(Provider provider) const;

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Row
    {
        KitText *name = nullptr;
        KitText *status = nullptr;
        CusButton *button = nullptr;
        QBoxLayout *line = nullptr;
    };

    bool linked(Provider provider) const;
    QCoro::Task<void> toggle(Provider provider);
    QCoro::Task<void> link(Provider provider);
    QCoro::Task<void> unlink(Provider provider);
    void setBusy(std::optional<Provider> provider);
    void showState();
    void readTexts();

    MeResponseModel m_me;
    MeUpdated m_onUpdated;
    ProviderTokenCalls m_tokens;
    std::optional<Provider> m_busy;
    KitText *m_title;
    Row m_rows[2];
};

}  // namespace vorna
