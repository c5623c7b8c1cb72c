#pragma once

#include "login_page_args.h"
#include "otp_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <optional>

class QBoxLayout;

namespace vorna {

class AuthBackButton;

class CusButton;
class DeniedBanner;
class KitText;
class OfflineSnack;
class OtpCubit;
class SignInField;

// Takes the phone number or e-mail address a sign-in code goes to, asks OtpCubit for the
// code and opens the code page. In the signup mode (a signup token of an identity without
// a phone) it asks for a phone number only and passes the token on.
class LoginPage final : public QWidget
{
    Q_OBJECT

public:
    // Reads OtpCubit from the scope above parent.
    LoginPage(LoginPageArgs args, QWidget *parent);

    bool isEmail() const { return m_channel == QLatin1String("email"); }
    bool isSignupMode() const { return m_args.tokens.any(); }
    // The field's text, trimmed, is valid for the channel.
    bool isFilled() const;
    bool isBlocked() const { return m_blocked; }
    bool isOnline() const { return m_online; }
    // The loader shows until the first connectivity answer.
    bool isWaitingForConnectivity() const { return m_waiting != nullptr; }

    SignInField *field() const { return m_field; }
    CusButton *submitButton() const { return m_submit; }
    CusButton *phoneSegment() const { return m_phoneSegment; }
    CusButton *emailSegment() const { return m_emailSegment; }
    KitText *heading() const { return m_heading; }
    KitText *signedInChip() const { return m_signedIn; }
    DeniedBanner *blockedBanner() const { return m_blockedBanner; }
    OfflineSnack *offlineBanner() const { return m_offline; }
    AuthBackButton *backButton() const { return m_back; }

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeToggle();
    void readTexts();
    void refresh();
    void switchChannel(const QString &channel);
    void fadeIn(QWidget *text);
    void fieldChanged();
    void submit();
    void goBack();
    void onOtpState(const OtpState &state);
    void onOtpSuccess();
    void setOnline(bool online);
    QCoro::Task<void> watchConnectivity();
    bool loading() const;
    std::optional<QString> normalizedPhone() const;

    OtpCubit &m_otp;
    const LoginPageArgs m_args;
    QString m_channel;
    bool m_blocked = false;
    bool m_online = true;
    bool m_awaitingCode = false;
    Subscription m_subscription;

    QWidget *m_content = nullptr;
    QWidget *m_waiting = nullptr;
    AuthBackButton *m_back;
    KitText *m_signedIn = nullptr;
    QWidget *m_toggle = nullptr;
    QBoxLayout *m_toggleLayout = nullptr;
    CusButton *m_phoneSegment = nullptr;
    CusButton *m_emailSegment = nullptr;
    KitText *m_heading;
    KitText *m_info;
    DeniedBanner *m_blockedBanner;
    OfflineSnack *m_offline;
    KitText *m_fieldLabel;
    SignInField *m_field;
    KitText *m_agreeLead;
    CusButton *m_terms;
    KitText *m_and;
    CusButton *m_privacy;
    CusButton *m_submit;
};

}  // namespace vorna
