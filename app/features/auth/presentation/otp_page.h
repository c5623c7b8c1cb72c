#pragma once

#include "login_page_args.h"
#include "login_state.h"

#include "core/bloc/subscription.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <memory>

class QBoxLayout;

namespace vorna {

class AuthBackButton;
class CusButton;
class DeniedBanner;
class KitGlyph;
class KitText;
class LoginCubit;
class OtpCodeInput;
class OtpCountdown;
class OtpCubit;
struct LoginModel;

// The second step of phone and e-mail sign-in: the 4-character code, confirmed by the
// user. A phone code goes through LoginCubit, an e-mail code is verified here; success
// ends in completeLogin. Counts down 60 s before a new code may be asked for.
class OtpPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kResendSeconds = 60;

    // Reads LoginCubit and OtpCubit from the scope above parent.
    OtpPage(OtpPageArgs args, QWidget *parent);
    ~OtpPage() override;

    // Submits code when it has exactly 4 characters.
    void loginTap(const QString &code);
    // Asks for a new code once the countdown has ended.
    void resendOtp();

    bool isEmail() const { return m_args.email.has_value(); }
    bool isBusy() const;
    bool isComplete() const;
    bool isWrong() const { return m_wrongCode; }
    bool isLocked() const { return m_locked; }
    bool resendAllowed() const;
    int secondsLeft() const;
    // Two-digit minutes, a colon and two-digit seconds.
    static QString formatMmSs(int seconds);
    // "+977 " and a 10-digit number grouped 4-3-3 (any other length unchanged), or the
    // e-mail address.
    QString destination() const;

    OtpCodeInput *codeInput() const { return m_code; }
    CusButton *confirmButton() const { return m_confirm; }
    CusButton *resendLink() const { return m_resend; }
    KitText *resendCountdown() const { return m_countdown; }
    KitText *wrongText() const { return m_wrong; }
    KitText *sentTo() const { return m_sentTo; }
    KitText *destinationText() const { return m_destination; }
    DeniedBanner *lockBanner() const { return m_lockBanner; }

protected:
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void readTexts();
    void refresh();
    void placeSentTo();
    void codeChanged();
    void onLoginState(const LoginState &state);
    void handleVerifyError(const QString &code);
    QCoro::Task<void> verifyEmailCode(QString code);
    QCoro::Task<void> finishSignIn(LoginModel result);

    LoginCubit &m_login;
    OtpCubit &m_otp;
    const OtpPageArgs m_args;
    std::unique_ptr<OtpCountdown> m_resendTimer;
    bool m_wrongCode = false;
    bool m_verifyingEmail = false;
    bool m_locked = false;
    // The phone login running is this page's.
    bool m_submitted = false;
    Subscription m_subscription;

    AuthBackButton *m_back;
    KitText *m_title;
    KitText *m_sentTo;
    KitText *m_destination;
    QBoxLayout *m_sentToLayout;
    KitGlyph *m_channelIcon;
    KitText *m_channel;
    DeniedBanner *m_lockBanner;
    OtpCodeInput *m_code;
    KitText *m_wrong;
    KitText *m_countdown;
    CusButton *m_resend;
    CusButton *m_confirm;
};

}  // namespace vorna
