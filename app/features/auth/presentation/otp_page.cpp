/*
 * Builds the code page and drives a code from typing to a finished sign-in. loginTap sends a phone
 * code to the shared LoginCubit, whose answer returns through onLoginState, and an e-mail code to
 * verifyEmailCode. Both paths lead to completeLogin or handleVerifyError, and an e-mail identity
 * that still needs a phone goes back to the login page. The page's flags and the resend countdown
 * decide what shows, and refresh applies them, so code that changes them calls it afterwards.
 */
#include "otp_page.h"

#include "complete_login.h"
#include "login_cubit.h"
#include "otp_cubit.h"
#include "sign_in_navigation.h"
#include "widgets/auth_back_button.h"
#include "widgets/capped_scroll.h"
#include "widgets/denied_banner.h"
#include "core/widget/fields/otp_code_input.h"

#include "features/auth/data/repository/email_login_repository.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/format/format_to_locale.h"
#include "core/frame/kit_glyph.h"
#include "core/layout/vorna_content_width.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/otp_countdown.h"
#include "core/utils/valid.h"
#include "core/utils/vorna_haptics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/window_lifecycle.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kOtpPadding = 20;
constexpr int kOtpGap = 14;
constexpr int kOtpChannelIcon = 16;
constexpr int kOtpSentToGap = 4;

}  // namespace

OtpPage::OtpPage(OtpPageArgs args, QWidget *parent)
    : QWidget(parent)
    , m_login(read<LoginCubit>(parent))
    , m_otp(read<OtpCubit>(parent))
    , m_args(std::move(args))
    , m_back(new AuthBackButton([this] {
        if (VornaNavigator *navigator = VornaNavigator::of(this))
            navigator->back();
    }))
    , m_title(new KitText({}))
    , m_sentTo(new KitText({}))
    , m_destination(new KitText({}))
    , m_sentToLayout(new QBoxLayout(QBoxLayout::LeftToRight))
    , m_channelIcon(
          new KitGlyph(VornaIcon{isEmail() ? QStringLiteral("mail") : QStringLiteral("sms")},
                       kOtpChannelIcon, ColorRole::textSecondary))
    , m_channel(new KitText({}))
    , m_lockBanner(new DeniedBanner({}))
    , m_code(new OtpCodeInput([this](const QString &) { codeChanged(); }))
    , m_wrong(new KitText({}))
    , m_countdown(new KitText({}))
    , m_resend(new CusButton({}))
    , m_confirm(new CusButton({}))
{
    setFocusPolicy(Qt::ClickFocus);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(kOtpPadding, kOtpPadding / 2, kOtpPadding, kOtpPadding);
    layout->setSpacing(kOtpGap);
    layout->addWidget(m_back, 0, Qt::AlignLeft);
    for (KitText *text : {m_title, m_sentTo, m_destination, m_channel, m_wrong, m_countdown})
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(m_title);
    // The label and the destination in bold: on one line while both fit.
    m_sentToLayout->setSpacing(kOtpSentToGap);
    m_sentToLayout->addWidget(m_sentTo, 0, Qt::AlignLeft);
    m_sentToLayout->addWidget(m_destination, 0, Qt::AlignLeft);
    m_sentToLayout->addStretch(1);
    layout->addLayout(m_sentToLayout);
    auto *channelRow = new QHBoxLayout;
    channelRow->setSpacing(6);
    channelRow->addWidget(m_channelIcon);
    channelRow->addWidget(m_channel, 1);
    layout->addLayout(channelRow);
    layout->addWidget(m_lockBanner);
    layout->addWidget(m_code);
    layout->addWidget(m_wrong);
    auto *resendRow = new QHBoxLayout;
    // One of the two shows at a time.
    resendRow->addWidget(m_countdown, 1);
    resendRow->addWidget(m_resend, 1, Qt::AlignLeft);
    layout->addLayout(resendRow);
    layout->addWidget(m_confirm);
    layout->addStretch(1);

    QScrollArea *scroll = makeCappedScroll(column, VornaContentWidth::formMaxWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    // LoginCubit is shared, so states of logins this page did not start can arrive here too;
    // onLoginState tells them apart by m_submitted.
    m_subscription = m_login.listen([this](const LoginState &state) { onLoginState(state); });
    onAppearanceChange(this, [this] { placeSentTo(); });
    // Created before readTexts, whose refresh asks it for the time left, and started only once the
    // texts are in place.
    m_resendTimer = std::make_unique<OtpCountdown>(kResendSeconds, [this] { refresh(); });
    readTexts();
    m_resendTimer->start();
    m_code->setFocus();
    // Back in the foreground, the field takes the focus again after the next frame.
    auto *lifecycle = new WindowLifecycle(this);
    connect(lifecycle, &WindowLifecycle::resumed, this, [this] {
        // The focus is dropped first so that the later setFocus is a real change. With m_code as
        // the timer's context, the call is cancelled if the field is destroyed before it fires.
        m_code->clearFocus();
        QTimer::singleShot(0, m_code, [code = m_code] { code->setFocus(); });
    });
}

// Defined here, where OtpCountdown is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
OtpPage::~OtpPage() = default;

QString OtpPage::formatMmSs(int seconds)
{
    // Pads to two digits without cutting longer values: 60 seconds give "01:00", 59 give "00:59"
    // and 75 give "01:15".
    const auto twoDigits = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
    return twoDigits(seconds / 60) + u':' + twoDigits(seconds % 60);
}

QString OtpPage::destination() const
{
    if (m_args.email)
        return *m_args.email;
    const QString number = m_args.phoneNumber.value_or(QString());
    if (number.size() != 10)
        return QStringLiteral("+977 ") + number;
    // For example, 0123456789 becomes "+977 0123 456 789".
    return QStringLiteral("+977 ") + number.left(4) + u' ' + number.mid(4, 3) + u' ' +
           number.mid(7);
}

bool OtpPage::isBusy() const
{
    // A phone login is busy by the shared cubit's state, an e-mail check by this page's own flag,
    // because it never goes through LoginCubit.
    return m_login.state().is<LoginLoading>() || m_verifyingEmail;
}

bool OtpPage::isComplete() const
{
    return m_code->text().size() == OtpCodeInput::kLength;
}

bool OtpPage::resendAllowed() const
{
    // Until the constructor has created the countdown, resending counts as not allowed and
    // secondsLeft reports the full 60.
    return m_resendTimer && m_resendTimer->isEnabled();
}

int OtpPage::secondsLeft() const
{
    return m_resendTimer ? m_resendTimer->remaining() : kResendSeconds;
}

// Fills the widgets, which are constructed with empty arguments, and runs again on each language
// change. It ends in refresh because the button labels and the countdown text are set there,
// together with their state.
void OtpPage::readTexts()
{
    m_back->setAccessibleName(l10n::back(this));
    m_title->setArgs({.text = l10n::otpVerifyTitle(this),
                      .style = TextLook{TextStyleName::xlSemibold, ColorRole::textPrimary}});
    m_sentTo->setArgs({.text = l10n::otpSentToLabel(this),
                       .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    m_destination->setArgs({.text = destination(),
                            .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}});
    placeSentTo();
    m_channel->setArgs({.text = isEmail() ? l10n::viaMailSent(this) : l10n::viaSmsSent(this),
                        .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    m_lockBanner->setArgs(
        {.title = l10n::otpLockedTitle(this),
         .message = l10n::otpLockedMessage(this),
         .accent = ColorRole::danger,
         .actionLabel = l10n::callSupport(this),
         .onAction = [this] { openOnTop(this, kSupportRoute); }});
    m_wrong->setArgs({.text = l10n::otpWrong(this),
                      .style = TextLook{TextStyleName::smMedium, ColorRole::danger}});
    m_code->setAccessibleLabel(l10n::verificationCode(this));
    refresh();
}

void OtpPage::refresh()
{
    const bool busy = isBusy();
    const bool complete = isComplete();
    // Wrong wins over the other looks, so a rejected code stays marked although it is still
    // complete. A busy page keeps the strong look whatever the length.
    m_code->setLook(m_wrongCode        ? OtpCodeInput::Look::wrong
                    : complete || busy ? OtpCodeInput::Look::strong
                                       : OtpCodeInput::Look::idle);
    m_wrong->setVisible(m_wrongCode);
    m_lockBanner->setVisible(m_locked);
    const bool allowed = resendAllowed();
    m_countdown->setVisible(!allowed);
    m_resend->setVisible(allowed);
    m_countdown->setArgs({.text = l10n::otpResendIn(this) + u' ' +
                                  formatDigitsBasedOnLocale(this, formatMmSs(secondsLeft())),
                          .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}});
    m_resend->setArgs({.label = l10n::resend(this),
                       .variant = CusButtonVariant::link,
                       .onPressed = [this] { resendOtp(); }});
    // An incomplete code or a running check disables the button; only the running check also sets
    // its busy state.
    m_confirm->setArgs({.label = l10n::confirm(this),
                        .disabled = !complete || busy,
                        .busy = busy,
                        .onPressed = [this] { loginTap(m_code->text()); }});
}

void OtpPage::codeChanged()
{
    // Any edit withdraws the last verdict, so both the wrong-code text and the lock banner
    // disappear as soon as the user types again.
    m_wrongCode = false;
    m_locked = false;
    refresh();
}

void OtpPage::loginTap(const QString &code)
{
    // Checked here as well as in the button's disabled state, since the method is public and can
    // be called without the button.
    if (code.size() != OtpCodeInput::kLength)
        return;
    if (!isEmail()) {
        // Set before the call, so that a state emitted while login is still running is already
        // taken as the answer to this page's request.
        m_submitted = true;
        m_login.login(m_args.phoneNumber.value_or(QString()), toAsciiDigits(code), m_args.tokens);
        return;
    }
    launch(verifyEmailCode(toAsciiDigits(code)));
}

void OtpPage::onLoginState(const LoginState &state)
{
    // Only success or error ends the page's claim on the login; a loading state leaves m_submitted
    // set for the answer to come. The refresh below runs for every state, as isBusy depends on the
    // cubit whoever started the login.
    if (m_submitted) {
        if (const auto *success = state.as<LoginSuccess>()) {
            m_submitted = false;
            launch(finishSignIn(success->result));
        } else if (const auto *error = state.as<LoginError>()) {
            m_submitted = false;
            handleVerifyError(error->code);
        }
    }
    refresh();
}

// The result is taken by value so that it lives in the coroutine's frame and does not depend on
// the cubit's state, which may change meanwhile.
QCoro::Task<void> OtpPage::finishSignIn(LoginModel result)
{
    const Owner owner(this);
    QCoro::Task<void> signIn = completeLogin(this, std::move(result));
    co_await owner.call(std::move(signIn));
}

QCoro::Task<void> OtpPage::verifyEmailCode(QString code)
{
    // The flag is tested and set with no wait in between, so a second tap during the check cannot
    // send the code twice.
    if (m_verifyingEmail)
        co_return;
    const Owner owner(this);
    m_verifyingEmail = true;
    refresh();
    const EmailLoginRepository repository = EmailLoginRepository().ownedBy(owner);
    auto answer = co_await owner.attempt(repository.verifyCode(code, *m_args.email));
    if (!answer) {
        // Cleared before handleVerifyError, whose refresh reads isBusy and would otherwise draw
        // the button as still busy.
        m_verifyingEmail = false;
        handleVerifyError(answer.error().code());
        co_return;
    }
    // The address is confirmed but its identity has no phone yet. The signup token goes to the
    // login page, which enters its signup mode when a token is set, and the address serves as the
    // name in its chip. completeLogin is not called on this path.
    if (answer->needsPhone) {
        LoginPageArgs next{.tokens = {.apple = {}, .email = answer->signupToken, .google = {}},
                           .initialChannel = QStringLiteral("phone"),
                           .socialDisplayName = m_args.email};
        if (VornaNavigator *navigator = VornaNavigator::of(this))
            navigator->go(kLoginRoute, next);
        co_return;
    }
    const LoginModel result = answer->login.value_or(LoginModel{});
    QCoro::Task<void> signIn = completeLogin(this, result);
    // A failure while completing the sign-in is shown the same way as a rejected code.
    auto completed = co_await owner.attempt(std::move(signIn));
    m_verifyingEmail = false;
    if (!completed)
        handleVerifyError(completed.error().code());
    refresh();
}

// Sorts a failure into two outcomes. A code that is expired or used up can't succeed on another
// try, so the field is emptied and the lock banner shows. Any other error keeps the typed code for
// correction, marks it wrong and names the reason in a snack.
void OtpPage::handleVerifyError(const QString &code)
{
    launch(VornaHaptics::refuseSequence());
    if (code == QLatin1String("tokenExpiredOrUsed")) {
        // Emptied before m_locked is set, because codeChanged clears that flag: in the other
        // order, a change reported by the field would hide the banner at once.
        m_code->setText(QString());
        m_wrongCode = false;
        m_locked = true;
    } else {
        m_wrongCode = true;
        showSnack(this, messageCode(code, this), SnackType::error);
    }
    refresh();
}

void OtpPage::resendOtp()
{
    if (!resendAllowed())
        return;
    // Only two language codes are sent: "ne" for a Nepali widget locale and "en" for every other
    // one.
    const QString language =
        locale().language() == QLocale::Nepali ? QStringLiteral("ne") : QStringLiteral("en");
    m_otp.sendOtp(language, m_args.email, m_args.phoneNumber);
    m_code->setText(QString());
    m_wrongCode = false;
    m_locked = false;
    // Restarted before refresh, which then hides the resend link and shows the countdown in its
    // place.
    m_resendTimer->start();
    refresh();
}

// Chooses between one line and two from the current size hints. It has to run again whenever the
// width, the appearance or the texts change, hence the calls from resizeEvent, the appearance
// callback and readTexts.
void OtpPage::placeSentTo()
{
    const int needed =
        m_sentTo->sizeHint().width() + kOtpSentToGap + m_destination->sizeHint().width();
    // The column is capped at the form width and loses 20 px of padding on each side. A 400 px
    // page under that cap leaves 360: a label of 120 and a destination of 230 need 354 with the
    // gap and stay on one line, while a destination of 240 needs 364 and moves below.
    const int available = qMin(width(), VornaContentWidth::formMaxWidth) - 2 * kOtpPadding;
    m_sentToLayout->setDirection(needed <= available ? QBoxLayout::LeftToRight
                                                     : QBoxLayout::TopToBottom);
}

void OtpPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeSentTo();
}

void OtpPage::mousePressEvent(QMouseEvent *event)
{
    // A press that reaches the page itself, beside the controls, hands the focus back to the code
    // field.
    m_code->setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void OtpPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VornaTheme::of(this).surfaceMuted);
}

void OtpPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
