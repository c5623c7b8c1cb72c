/*
 * Builds a page with two steps, phone number and then code, and redraws it from the cubit's
 * states. A tap checks the number and starts a request; the outcome comes back through react(),
 * which moves the step and calls showStep(). The step flag and the cubit's loading state together
 * decide what is visible, so whoever changes the flag must call showStep() afterwards. The
 * normalized number is stored when a code is requested and used again when the code is sent.
 */
#include "linked_page.h"

#include "linked_cubit.h"

#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_scaffold.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/text/text_look.h"
#include "core/theme/kit_metrics.h"
#include "core/utils/valid.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/otp_timer_button.h"
#include "core/widget/feedback/connectivity_wrapper.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/fields/otp_code_input.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QLocale>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Keeps only the digits and rebuilds each from its numeric value as an ASCII digit. Both "98-1"
// and the same number typed in Devanagari digits give "981"; text without digits gives an empty
// string.
QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits.append(QChar(u'0' + c.digitValue()));
    }
    return digits;
}

}  // namespace

LinkedPage::LinkedPage(QWidget *parent)
    : QWidget(parent)
    , m_cubit(read<LinkedCubit>(parent))
    , m_back(new VornaIconButton({.icon = {QStringLiteral("arrow_back")},
                                  .color = ColorRole::textPrimary,
                                  .onTap = [this] { goBack(); }}))
    , m_title(new KitText({.style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}))
    , m_explanation(
          new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
    , m_fields(new QStackedWidget)
    , m_phone(new CusTextForm({.keyboardType = KeyboardType::phone,
                               .prefixIcon = QStringLiteral("phone"),
                               .textColor = ColorRole::textPrimary}))
    , m_code(new OtpCodeInput([this](const QString &code) {
          // Only a complete code starts the link request, so clearing the input from goBack() or
          // react() sends nothing.
          if (code.size() == OtpCodeInput::kLength)
              launch(linkedTap(code));
      }))
    , m_busy(new KitText({.key = &l10n::writeChecking,
                          .style = TextLook{TextStyleName::smMedium, ColorRole::textSecondary},
                          .alignment = Qt::AlignHCenter}))
    , m_verify(new CusButton({.labelKey = &l10n::verifyPhoneNumber,
                              .onPressed = [this] { sendOtpTap(); }}))
    , m_resendRow(new QWidget)
    , m_resend(nullptr)
{
    // The wording is looked up inside the callback, so each run takes the language then in force.
    // The same holds for the callbacks below.
    followLanguage(m_back, [back = m_back] {
        back->setLabel(l10n::backToEnteringPhoneNumber(back));
        back->setToolTip(l10n::backToEnteringPhoneNumber(back));
    });
    followLanguage(m_phone, [phone = m_phone] {
        phone->setLabel(l10n::phoneNumber(phone));
        phone->setHint(l10n::enterPhoneNumber(phone));
    });
    followLanguage(m_verify, [verify = m_verify] {
        verify->setToolTip(l10n::yourMemberWillGetOTP(verify));
    });
    followLanguage(m_code, [code = m_code] {
        code->setAccessibleLabel(l10n::verificationCode(code));
    });
    // The three widgets share one place on the page; showStep() picks which of them is seen.
    m_fields->addWidget(m_phone);
    m_fields->addWidget(m_code);
    m_fields->addWidget(m_busy);

    m_resend = new OtpTimerButton({.onPressed =
                                       [this] {
                                           // A resend goes through the same check as the first
                                           // request, reading the number field again although it
                                           // is hidden in this step.
                                           sendOtpTap();
                                           // The restart waits two seconds, not for the server's
                                           // answer. Passing the page as context drops the call if
                                           // the page is destroyed before then.
                                           QTimer::singleShot(2000, this, [this] {
                                               m_resendController.startTimer();
                                           });
                                       },
                                   .text = l10n::resend(parent),
                                   .duration = 60,
                                   .controller = &m_resendController});
    auto *resendColumn = new QVBoxLayout(m_resendRow);
    resendColumn->setContentsMargins(0, 0, 0, 0);
    resendColumn->setSpacing(Spacing::s8);
    resendColumn->addWidget(new KitText(
        {.key = &l10n::youCanResendCodeInMinute,
         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
         .alignment = Qt::AlignHCenter}));
    resendColumn->addWidget(m_resend, 0, Qt::AlignHCenter);

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(Spacing::s16, Spacing::s8, Spacing::s16, Spacing::s24);
    column->setSpacing(Spacing::s12);
    column->addWidget(m_back, 0, Qt::AlignLeft);
    // The stretch takes up spare height, which keeps the back button at the top and pushes the
    // rest towards the bottom.
    column->addStretch(1);
    column->addWidget(m_title);
    column->addWidget(m_explanation);
    column->addWidget(m_fields);
    column->addWidget(m_resendRow);
    column->addWidget(m_verify);
    auto *wrapper = new ConnectivityWrapper({.loaderUntilAnswered = false}, body);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VornaScaffold({.body = wrapper}));

    // Subscribing comes after the widgets are built, because react() writes to them. The
    // showStep() that follows sets the first view from the cubit's present state, which may
    // already be loading.
    m_subscription = m_cubit.listen([this](const LinkedState &state) { react(state); });
    showStep();
}

LinkedPage::~LinkedPage() = default;

// Draws the page from the step flag and the cubit's state and changes neither, so repeated calls
// give the same view.
void LinkedPage::showStep()
{
    m_title->setArgs({.key = m_codeStep ? TextKey(&l10n::verificationCode)
                                        : TextKey(&l10n::linkAccount),
                      .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}});
    m_explanation->setArgs({.key = m_codeStep ? TextKey(&l10n::verificationCodeInfo)
                                              : TextKey(&l10n::youCanLinkText),
                            .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    // Loading replaces only the input. While the first code is being requested the flag is still
    // false, so the busy text appears under the linking title and the verify button stays visible.
    const bool busy = m_cubit.state().is<LinkedLoading>();
    // The cast gives the conditional a common type, as the code input and the phone field are
    // pointers to different classes.
    m_fields->setCurrentWidget(busy ? m_busy : m_codeStep ? static_cast<QWidget *>(m_code)
                                                          : m_phone);
    m_resendRow->setVisible(m_codeStep);
    m_verify->setVisible(!m_codeStep);
    if (m_codeStep)
        m_code->setFocus();
}

// Serves both the verify button and the resend button. Nothing is sent unless the typed text
// normalizes to a Nepal mobile number.
void LinkedPage::sendOtpTap()
{
    const QString typed = m_phone->text();
    if (digitsOf(typed).isEmpty() || !tryNormalizeNepalMobile(typed)) {
        // Ten digits are asked for; a number of ten that is no Nepal mobile says so.
        const QString digits = digitsOf(typed);
        // The digits are counted without separators: "98-123" counts as five and gets the
        // ten-digit message, while ten digits written with spaces still count as ten.
        showSnack(this,
                  digits.size() == 10 ? l10n::phoneMustBeNepal(this)
                                      : l10n::pleaseEnterTenDigitNumber(this),
                  SnackType::error);
        return;
    }
    // Stored before the request starts, because linkedTap() sends this value with the code. Later
    // edits of the field do not change it until the next accepted request. The check above has
    // ruled out an empty result, so the fallback text is not used.
    m_normalized = tryNormalizeNepalMobile(typed).value_or(QString());
    launch(requestCode(m_normalized));
}

// The number is taken by value, so the coroutine holds its own copy across the wait.
QCoro::Task<void> LinkedPage::requestCode(QString phone)
{
    const Owner owner(this);
    // Any language other than Nepali asks for the English message.
    const QString locale = this->locale().language() == QLocale::Nepali ? QStringLiteral("ne")
                                                                         : QStringLiteral("en");
    // False means that the cubit found no connection. A refusal by the server still gives true
    // here and is shown by react() instead.
    const bool sent = co_await owner.call(m_cubit.sendOtp(locale, phone));
    if (!sent)
        showSnack(this, l10n::noInternetConnection(this), SnackType::error);
}

QCoro::Task<void> LinkedPage::linkedTap(QString code)
{
    const Owner owner(this);
    // The code goes out with the number it was requested for, not with whatever the field holds
    // now.
    const bool sent = co_await owner.call(m_cubit.link(m_normalized, code));
    if (!sent)
        showSnack(this, l10n::noInternetConnection(this), SnackType::error);
}

// In the code step a press returns to the number, which stays as typed so that it can be
// corrected. In the number step a press leaves the page.
void LinkedPage::goBack()
{
    if (!m_codeStep) {
        if (VornaNavigator *navigator = VornaNavigator::of(this))
            navigator->pop();
        return;
    }
    m_code->setText(QString());
    // The flag must change before showStep(), which reads it.
    m_codeStep = false;
    showStep();
}

// The two successes are handled first and return. What remains, initial, loading and the two
// errors, shares the redraw at the end.
void LinkedPage::react(const LinkedState &state)
{
    if (state.is<LinkedOtpSuccess>()) {
        // Digits of an earlier code go before the step is shown, so a resend also starts from an
        // empty input.
        m_code->setText(QString());
        m_codeStep = true;
        showStep();
        m_resendController.startTimer();
        showSnack(this, l10n::otpSentMessage(this), SnackType::success);
        return;
    }
    if (state.is<LinkedSuccess>()) {
        const QString done = l10n::linked(this) + u' ' + l10n::success(this);
        showSnack(this, done, SnackType::success);
        if (VornaNavigator *navigator = VornaNavigator::of(this))
            navigator->pop();
        return;
    }
    // Initial and loading states leave this empty, so they redraw the page without a message.
    QString message;
    if (const LinkedOTPError *error = state.as<LinkedOTPError>())
        message = error->message;
    else if (const LinkedError *error = state.as<LinkedError>())
        message = error->message;
    showStep();
    if (!message.isEmpty()) {
        // The step flag is not touched here: after a refused code the page stays in the code step
        // with an empty input, and after a failed first request it stays with the number.
        m_code->setText(QString());
        showSnack(this, messageCode(message, this), SnackType::error);
    }
}

}  // namespace vorna
