#pragma once

#include "me_updated.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class QBoxLayout;

namespace vorna {

class CusButton;
class KitText;

// A platform without native provider sign-in refuses a provider token with this.
class OAuthPlatformUnsupported final : public std::exception
{
public:
    const char *what() const noexcept override { return "OAuthPlatformUnsupported"; }
};

// The native sign-in token calls the card links with.
struct ProviderTokenCalls final
{
    std::function<QCoro::Task<QString>()> googleToken{};
    std::function<QCoro::Task<QString>()> appleIdentityToken{};

    // This desktop build: both refuse with OAuthPlatformUnsupported.
    static ProviderTokenCalls unsupported();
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
