#pragma once

#include "features/linked/presentation/linked_cubit.h"

#include "core/bloc/subscription.h"
#include "core/utils/otp_timer_button_controller.h"

#include <QCoro/QCoroTask>

#include <QWidget>

class QStackedWidget;

namespace vorna {

class CusButton;
class CusTextForm;
class KitText;


class OtpCodeInput;
class OtpTimerButton;
class VornaIconButton;

// A business links a member's phone: the member's number first, then the four-digit code
// the server sent to it. The code step shows once the server has sent the code; offline
// nothing is sent and the page says so. The fourth digit sends the code at once.
class LinkedPage final : public QWidget
{
    Q_OBJECT

public:
    explicit LinkedPage(QWidget *parent);
    ~LinkedPage() override;

    bool inCodeStep() const { return m_codeStep; }
    CusTextForm *phone() const { return m_phone; }
    OtpCodeInput *code() const { return m_code; }
    CusButton *verify() const { return m_verify; }
    OtpTimerButton *resend() const { return m_resend; }
    VornaIconButton *back() const { return m_back; }

    // Checks the number and asks for a code.
    void sendOtpTap();

private:
    QCoro::Task<void> requestCode(QString phone);
    QCoro::Task<void> linkedTap(QString code);
    void goBack();
    void showStep();
    void react(const LinkedState &state);

    LinkedCubit &m_cubit;
    bool m_codeStep = false;
    QString m_normalized;
    VornaIconButton *m_back;
    KitText *m_title;
    KitText *m_explanation;
    QStackedWidget *m_fields;
    CusTextForm *m_phone;
    OtpCodeInput *m_code;
    QWidget *m_busy;
    CusButton *m_verify;
    QWidget *m_resendRow;
    OtpTimerButtonController m_resendController;
    OtpTimerButton *m_resend;
    Subscription m_subscription;
};

}  // namespace vorna
