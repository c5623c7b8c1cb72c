/*
 * Takes a phone number or an e-mail address, has the OtpCubit send a code to it and opens the code
 * page on success. One field serves both channels: m_channel decides its hints, the check in
 * isFilled and the argument passed to sendOtp. readTexts sets what depends on language and channel
 * and ends in refresh, which brings the buttons, the banner and the offline notice in line with
 * the current state. submit marks the request as this page's own in m_awaitingCode, and
 * onOtpSuccess opens the code page only for a marked one. The form stays hidden until setOnline
 * gets its first answer.
 */
#include "login_page.h"

#include "otp_cubit.h"
#include "sign_in_navigation.h"
#include "widgets/auth_back_button.h"
#include "widgets/auth_brand_tile.h"
#include "widgets/capped_scroll.h"
#include "widgets/denied_banner.h"
#include "widgets/sign_in_field.h"

#include "features/auth/data/sign_in_settings.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/frame/kit_glyph.h"
#include "core/illustration/igniting_flame.h"
#include "core/layout/vorna_content_width.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/vorna_navigator.h"
#include "core/network/message_code.h"
#include "core/network/vorna_connectivity.h"
#include "core/theme/vorna_theme.h"
#include "core/utils/valid.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/offline_snack.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kLoginPadding = 20;
constexpr int kLoginGap = 12;
constexpr int kLoginFadeMs = 220;
constexpr int kLoginWaitingFlame = 40;
const QString kPhoneChannel = QStringLiteral("phone");
const QString kEmailChannel = QStringLiteral("email");
const QString kNepalPrefix = QStringLiteral("+977 ");

// Gives "98" and eight middle dots, ten places in all, as the pattern of a mobile number.
QString phoneHint()
{
    return QStringLiteral("98") + QString(8, QChar(0x00B7));
}

}  // namespace

LoginPage::LoginPage(LoginPageArgs args, QWidget *parent)
    : QWidget(parent)
    , m_otp(read<OtpCubit>(parent))
    , m_args(std::move(args))
    // The signup mode asks for a phone number only.
    , m_channel(!m_args.tokens.any() && m_args.initialChannel == kEmailChannel ? kEmailChannel
                                                                               : kPhoneChannel)
    , m_back(new AuthBackButton([this] { goBack(); }))
    , m_heading(new KitText({}))
    , m_info(new KitText({}))
    , m_blockedBanner(new DeniedBanner({}))
    , m_offline(new OfflineSnack)
    , m_fieldLabel(new KitText({}))
    , m_field(new SignInField([this] { fieldChanged(); }))
    , m_agreeLead(new KitText({}))
    , m_terms(new CusButton({}))
    , m_and(new KitText({}))
    , m_privacy(new CusButton({}))
    , m_submit(new CusButton({}))
{
    setFocusPolicy(Qt::ClickFocus);
    auto *column = new QWidget;
    column->setAutoFillBackground(false);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(kLoginPadding, kLoginPadding / 2, kLoginPadding, kLoginPadding);
    layout->setSpacing(kLoginGap);
    layout->addWidget(m_back, 0, Qt::AlignLeft);
    layout->addStretch(1);
    layout->addWidget(new AuthBrandTile, 0, Qt::AlignHCenter);
    layout->addStretch(1);

    // The signup mode builds no channel toggle, so refresh and placeToggle test for its parts
    // before they use them. m_signedIn is created only when there is a socialDisplayName, and
    // readTexts relies on that when it dereferences the name.
    if (isSignupMode()) {
        if (m_args.socialDisplayName) {
            auto *chip = new QHBoxLayout;
            chip->setSpacing(6);
            chip->addStretch(1);
            chip->addWidget(new KitGlyph(VornaIcon{QStringLiteral("check_circle")}, 18,
                                         ColorRole::primaryOnSurface));
            m_signedIn = new KitText({});
            chip->addWidget(m_signedIn);
            chip->addStretch(1);
            layout->addLayout(chip);
        }
    } else {
        m_toggle = new QWidget;
        auto *segments = new QBoxLayout(QBoxLayout::LeftToRight, m_toggle);
        m_toggleLayout = segments;
        segments->setContentsMargins(0, 0, 0, 0);
        segments->setSpacing(8);
        m_phoneSegment = new CusButton({});
        m_emailSegment = new CusButton({});
        segments->addWidget(m_phoneSegment, 1);
        segments->addWidget(m_emailSegment, 1);
        layout->addWidget(m_toggle);
    }
    // The texts wrap, so they may grow past their size hint; m_and gets a fixed width again
    // further down.
    for (KitText *text : {m_heading, m_info, m_fieldLabel, m_agreeLead, m_and})
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(m_heading);
    layout->addWidget(m_info);
    layout->addWidget(m_blockedBanner);
    layout->addWidget(m_offline);
    layout->addWidget(m_fieldLabel);
    layout->addWidget(m_field);
    // The consent line wraps: its lead above the two links.
    layout->addWidget(m_agreeLead);
    auto *links = new QHBoxLayout;
    links->setSpacing(6);
    links->addStretch(1);
    links->addWidget(m_terms);
    // One word between the links: it keeps its width.
    m_and->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    links->addWidget(m_and);
    links->addWidget(m_privacy);
    links->addStretch(1);
    layout->addLayout(links);
    layout->addWidget(m_submit);

    // The column is capped at formMaxWidth, the same limit that placeToggle reckons with; the two
    // have to change together.
    QScrollArea *scroll = makeCappedScroll(column, VornaContentWidth::formMaxWidth);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // Until the first connectivity answer only a loader shows.
    m_content = scroll;
    m_content->hide();
    m_waiting = new IgnitingFlame(kLoginWaitingFlame);
    outer->addWidget(m_waiting, 0, Qt::AlignCenter);

    m_subscription = m_otp.listen([this](const OtpState &state) { onOtpState(state); });
    // A live change of the text size may stack the channel toggle or lay it side by side.
    onAppearanceChange(this, [this] { placeToggle(); });
    readTexts();
    // Two sources feed setOnline: this one probe and, when the installed check is a
    // VornaConnectivity, its signal. Whichever answers first reveals the form.
    launch(watchConnectivity());
    if (auto *watcher = dynamic_cast<VornaConnectivity *>(ConnectivityCheck::installed()))
        connect(watcher, &VornaConnectivity::reachabilityResult, this, &LoginPage::setOnline);
}

void LoginPage::readTexts()
{
    m_back->setAccessibleName(l10n::back(this));
    const auto onPage = TextLook{TextStyleName::smRegular, ColorRole::textSecondary};
    const auto strong = TextLook{TextStyleName::xlSemibold, ColorRole::textPrimary};
    if (m_signedIn)
        m_signedIn->setArgs(
            {.text = l10n::signedInAs(this, *m_args.socialDisplayName),
             .style = TextLook{TextStyleName::smSemibold, ColorRole::primaryOnSurface}});
    if (isSignupMode()) {
        m_heading->setArgs({.text = l10n::oneMoreStepTitle(this), .style = strong});
        m_info->setArgs({.text = l10n::oneMoreStepInfo(this), .style = onPage});
    } else {
        m_heading->setArgs(
            {.text = isEmail() ? l10n::emailLogin(this) : l10n::login(this), .style = strong});
        m_info->setArgs({.text = isEmail() ? l10n::emailLoginInfo(this) : l10n::loginInfo(this),
                         .style = onPage});
    }
    // The label is set before the field, because the field's accessibleName is read back from it.
    m_fieldLabel->setArgs({.text = isEmail() ? l10n::emailAddress(this) : l10n::phoneNumber(this),
                           .style = TextLook{TextStyleName::smSemibold, ColorRole::textPrimary}});
    m_field->setArgs(
        {.icon = VornaIcon{isEmail() ? QStringLiteral("mail") : QStringLiteral("phone")},
         .prefix = isEmail() ? QString() : kNepalPrefix,
         .hint = isEmail() ? QStringLiteral("name@example.com") : phoneHint(),
         .accessibleName = m_fieldLabel->text(),
         .inputHints = isEmail() ? Qt::ImhEmailCharactersOnly : Qt::ImhDialableCharactersOnly});
    m_agreeLead->setArgs({.text = l10n::byLogingInYouAgreeToOur(this).trimmed(),
                          .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                          .alignment = Qt::AlignRight});
    m_and->setArgs({.text = l10n::authAnd(this),
                    .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    m_blockedBanner->setArgs(
        {.title = l10n::otpBlockedTitle(this),
         .message = l10n::otpBlockedMessage(this),
         .accent = ColorRole::danger,
         .actionLabel = l10n::callSupport(this),
         .onAction = [this] { openOnTop(this, kSupportRoute); }});
    // Comes last: a change of channel or language also changes the button labels and what counts
    // as filled.
    refresh();
}

// Derives everything afresh from the field, the cubit, m_blocked and m_online, so it can be called
// after a change to one of them and as often as needed. New state that shows on the page belongs
// here.
void LoginPage::refresh()
{
    const bool busy = loading();
    const bool filled = isFilled();
    if (m_phoneSegment) {
        m_phoneSegment->setArgs({.label = l10n::phoneNumber(this),
                                 .variant = CusButtonVariant::toggle,
                                 .onPressed = [this] { switchChannel(kPhoneChannel); },
                                 .color = ColorRole::primaryOnSurface,
                                 .checked = !isEmail()});
        m_emailSegment->setArgs({.label = l10n::emailAddress(this),
                                 .variant = CusButtonVariant::toggle,
                                 .onPressed = [this] { switchChannel(kEmailChannel); },
                                 .color = ColorRole::primaryOnSurface,
                                 .checked = isEmail()});
    }
    const auto link = [this](const QString &label, const QString &url) {
        return CusButton::Args{.label = label,
                               .variant = CusButtonVariant::link,
                               .onPressed = [this, url] { openWebPage(this, url); }};
    };
    m_terms->setArgs(link(l10n::terms(this), SignInSettings::termsUrl()));
    m_privacy->setArgs(link(l10n::privacy(this), SignInSettings::privacyUrl()));
    m_submit->setArgs({.label = isEmail() ? l10n::sendCode(this) : l10n::verifyPhoneNumber(this),
                       .disabled = !filled || busy,
                       .busy = busy,
                       .onPressed = [this] { submit(); }});
    m_field->setStrong(filled || busy);
    m_blockedBanner->setVisible(m_blocked);
    m_offline->setVisible(!m_online);
    // The segment labels may just have changed their width, so the toggle's direction is worked
    // out again.
    placeToggle();
}

// Asks the cubit and not a flag of this page, so a resend from the code page also makes the submit
// button busy here.
bool LoginPage::loading() const
{
    return m_otp.state().is<OtpLoading>();
}

std::optional<QString> LoginPage::normalizedPhone() const
{
    return tryNormalizeNepalMobile(m_field->text());
}

// Filled means valid for the current channel, not merely non-empty: an e-mail address typed in the
// phone channel counts only if it passes as a Nepal mobile number. Spaces alone are not filled.
bool LoginPage::isFilled() const
{
    const QString text = m_field->text().trimmed();
    if (text.isEmpty())
        return false;
    return isEmail() ? isValidEmail(text) : normalizedPhone().has_value();
}

void LoginPage::switchChannel(const QString &channel)
{
    if (channel == m_channel)
        return;
    // The channel changes first, because isEmail and all the texts set below depend on it. The
    // block and the typed text belong to the old channel and are dropped.
    m_channel = channel;
    m_blocked = false;
    m_field->setText(QString());
    readTexts();
    for (QWidget *text : {static_cast<QWidget *>(m_heading), static_cast<QWidget *>(m_info),
                          static_cast<QWidget *>(m_fieldLabel)})
        fadeIn(text);
}

// Does nothing when animations are turned off or the page is not visible; the text then simply
// stands there with its new wording.
void LoginPage::fadeIn(QWidget *text)
{
    if (MediaSettings::of(this).disableAnimations || !isVisible())
        return;
    // The channel's new text comes in over 220 ms (ease-out).
    auto *effect = new QGraphicsOpacityEffect(text);
    // Starts transparent before it is installed, so the new text does not flash at full strength
    // ahead of the first animation step.
    effect->setOpacity(0);
    // Installing an effect deletes the one already on the widget, and with it the animation that
    // is its child. A quick second switch of the channel thus restarts the fade instead of running
    // two at once.
    text->setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setDuration(kLoginFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QPropertyAnimation::finished, text,
            [text] { text->setGraphicsEffect(nullptr); });
    animation->start();
}

// Any edit takes the blocked banner away, since the block was reported for the text as it was
// before; refresh then checks the new text for the submit button.
void LoginPage::fieldChanged()
{
    m_blocked = false;
    refresh();
}

// Repeats the condition that disables the button, but against the text and the cubit state of this
// moment. Past it, normalizedPhone has a value in the phone channel.
void LoginPage::submit()
{
    if (!isFilled() || loading())
        return;
    // Nepali sends "ne"; every other locale falls back to "en".
    const QString language =
        locale().language() == QLocale::Nepali ? QStringLiteral("ne") : QStringLiteral("en");
    // Set before sendOtp, so that an answer arriving during the call already finds the mark.
    m_awaitingCode = true;
    if (isEmail())
        m_otp.sendOtp(language, m_field->text().trimmed());
    else
        m_otp.sendOtp(language, std::nullopt, normalizedPhone());
    // A fresh probe runs beside the request without holding it back; its answer shows or hides the
    // offline notice.
    launch(watchConnectivity());
}

// Runs for each state of the cubit, including those caused by a resend from the code page, and
// ends in refresh because the busy look depends on the state.
void LoginPage::onOtpState(const OtpState &state)
{
    if (state.is<OtpSuccess>()) {
        onOtpSuccess();
    } else if (const auto *error = state.as<OtpError>()) {
        // A failure ends the wait: a later success, such as that of a resend, must not open a code
        // page on behalf of this request.
        m_awaitingCode = false;
        if (error->code == QLatin1String("tooManyRequests") ||
            error->code == QLatin1String("phoneVerificationMaxed")) {
            // These two codes show the banner with the support action instead of a snack; it stays
            // until the field is edited or the channel is switched.
            m_blocked = true;
        } else {
            // A resend's refusal shows over the code page above this one.
            VornaNavigator *navigator = VornaNavigator::of(this);
            QWidget *shown =
                navigator && navigator->currentPage() ? navigator->currentPage() : this;
            showSnack(shown, messageCode(error->code, this), SnackType::error);
        }
    }
    refresh();
}

void LoginPage::onOtpSuccess()
{
    // Only a request of this page opens the code page: a resend from the code page above
    // opens no second one.
    if (!m_awaitingCode)
        return;
    // Cleared before the checks below, so the success is used up even when the page is no longer
    // on top and cannot open the code page later.
    m_awaitingCode = false;
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator || navigator->currentPage() != this)
        return;
    // The signup tokens travel on with the address, and just one of email and phoneNumber is set,
    // according to the channel.
    OtpPageArgs next{.tokens = m_args.tokens};
    if (isEmail())
        next.email = m_field->text().trimmed();
    else
        next.phoneNumber = normalizedPhone();
    openOnTop(this, {kOtpRoute, next});
}

// A non-null m_waiting means that no answer has come yet. The first answer removes the loader,
// shows the form and focuses the field, and it goes on to refresh even if it equals m_online;
// after that a repeated answer changes nothing.
void LoginPage::setOnline(bool online)
{
    if (m_waiting) {
        delete m_waiting;
        m_waiting = nullptr;
        m_content->show();
        m_field->setFocus();
    } else if (m_online == online) {
        return;
    }
    m_online = online;
    refresh();
}

// Awaits the probe through an Owner of this page, so that an answer coming after the page has gone
// does not reach setOnline.
QCoro::Task<void> LoginPage::watchConnectivity()
{
    const Owner owner(this);
    const bool online = co_await owner.call(checkConnectivity());
    setOnline(online);
}

// When there is no page below to return to, back leads to the choice of sign-in methods instead of
// doing nothing.
void LoginPage::goBack()
{
    VornaNavigator *navigator = VornaNavigator::of(this);
    if (!navigator)
        return;
    if (navigator->canPop())
        navigator->back();
    else
        navigator->go(kAuthMethodsRoute);
}

void LoginPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeToggle();
}

// With a page width of 360 and a formMaxWidth no smaller than that, 360 - 2 * 20 = 320 is
// available. Labels 150 and 160 wide need 150 + 160 + 8 = 318 and stay side by side; 155 and 160
// need 323 and are stacked.
void LoginPage::placeToggle()
{
    if (!m_toggleLayout)
        return;
    // Side by side while both labels fit, one above the other at large text.
    const int needed = m_phoneSegment->sizeHint().width() + m_emailSegment->sizeHint().width() +
                       m_toggleLayout->spacing();
    const int available = qMin(width(), VornaContentWidth::formMaxWidth) - 2 * kLoginPadding;
    m_toggleLayout->setDirection(needed <= available ? QBoxLayout::LeftToRight
                                                     : QBoxLayout::TopToBottom);
}

// A press that no child handles takes the focus out of the field, so tapping beside it ends the
// typing.
void LoginPage::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

void LoginPage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), VornaTheme::of(this).surfaceMuted);
}

// Language changes go through the full readTexts; the typed text and the channel are kept.
void LoginPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
