/*
 * Shows the choice of sign-in methods and starts the one that is picked. The constructor builds
 * the widgets once, readTexts() and refresh() give them their texts and handlers, and arrange()
 * derives split and scale from the page's size. E-mail and phone open the login page, while Google
 * and the development quick login run as coroutines here, each with a member that marks it as
 * running and turns down a second start. A Google answer either completes the login or leads to
 * the phone step with a signup token.
 */
#include "auth_methods_page.h"

#include "complete_login.h"
#include "failing_with_code.h"
#include "login_page_args.h"
#include "sign_in_navigation.h"
#include "widgets/auth_collage.h"
#include "widgets/capped_scroll.h"
#include "widgets/dev_quick_login_row.h"
#include "widgets/google_g_mark.h"
#include "widgets/trouble_signing_in_sheet.h"

#include "features/auth/data/google_desktop_sign_in.h"
#include "features/auth/data/repository/login_repository.h"
#include "features/auth/data/repository/otp_repository.h"
#include "features/auth/data/sign_in_settings.h"

#include "flavors.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/frame/flow_row.h"
#include "core/illustration/vorna_mark.h"
#include "core/layout/vorna_layout.h"
#include "core/navigation/core_routes.h"
#include "core/network/message_code.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/feedback/show_snack.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

// The shorter window side at which the page is drawn at scale 1; scaleFor() divides by it.
constexpr qreal kMethodsReferenceSide = 390;
constexpr qreal kMethodsCollageShare = 0.38;
// Half of the disc's side of 64: in the stacked layout the scroll area starts this far, times the
// scale, above the collage's lower edge.
constexpr qreal kMethodsDiscRaise = 32;
constexpr int kMethodsDisc = 64;
constexpr int kMethodsMark = 38;
constexpr int kMethodsButtonHeight = 52;
constexpr int kMethodsGap = 12;
constexpr int kMethodsPadding = 24;
constexpr int kMethodsContentWidth = 480;
constexpr int kMethodsGoogleMark = 20;

// The brand disc: the mark inside a circle of the primary colour.
class MethodsBrandDisc final : public QWidget
{
public:
    MethodsBrandDisc() { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }

    void setPageScale(qreal scale)
    {
        m_scale = scale;
        // The fixed size policy takes its size from sizeHint(), so the layout must hear that the
        // hint has changed; a repaint alone would keep the old size.
        updateGeometry();
        update();
    }
    QSize sizeHint() const override
    {
        const int side = qRound(kMethodsDisc * m_scale);
        return {side, side};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &theme = VornaTheme::of(this);
        const qreal side = kMethodsDisc * m_scale;
        // Centred because sizeHint() rounds: at scale 1.2 the side is 76.8 in a widget of 77,
        // which leaves 0.1 on each side.
        const QRectF disc((width() - side) / 2, (height() - side) / 2, side, side);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.primary);
        painter.drawEllipse(disc);
        const qreal mark = kMethodsMark * m_scale;
        VornaMark::paint(painter,
                         QRectF(disc.center() - QPointF(mark, mark) / 2, QSizeF(mark, mark)),
                         theme.accent);
    }

private:
    qreal m_scale = 1;
};

}  // namespace

// Scales by the shorter side, but never below 1: 585 by 900 gives 1.5, while 800 by 1200 would
// give 2.05 and is held at 1.6. Side by side the cap is 1.2, as the column then has only half the
// width.
qreal AuthMethodsPage::scaleFor(QSize window, bool sideBySide)
{
    return std::clamp(std::min(window.width(), window.height()) / kMethodsReferenceSide, 1.0,
                      sideBySide ? 1.2 : 1.6);
}

// Both conditions count: a wide window that is taller still stays stacked, and so does a square
// one, since the comparison is strict.
bool AuthMethodsPage::sideBySideFor(QSize window)
{
    return VornaLayout::isWideWidth(window.width()) && window.width() > window.height();
}

AuthMethodsPage::AuthMethodsPage(QWidget *parent)
    : QWidget(parent)
    , m_collage(new AuthCollage(this))
    , m_scroll(nullptr)
    , m_column(new QWidget)
    , m_disc(new MethodsBrandDisc)
    , m_title(new KitText({}))
    , m_subtitle(new KitText({}))
    , m_apple(new CusButton({}))
    , m_google(new CusButton({}))
    , m_googleMark(new GoogleGMark(kMethodsGoogleMark))
    , m_or(new KitText({}))
    , m_email(new CusButton({}))
    , m_phone(new CusButton({}))
    , m_agreeLead(new KitText({}))
    , m_terms(new CusButton({}))
    , m_and(new KitText({}))
    , m_privacy(new CusButton({}))
    , m_help(new CusButton({}))
{
    QScrollArea *scroll = makeCappedScroll(m_column, kMethodsContentWidth, this);
    m_scroll = scroll;

    // The widgets created above without a parent get m_column as theirs when this layout takes
    // them, and are deleted with it.
    auto *layout = new QVBoxLayout(m_column);
    layout->setContentsMargins(kMethodsPadding, 0, kMethodsPadding, kMethodsPadding);
    layout->setSpacing(kMethodsGap);
    layout->addWidget(m_disc, 0, Qt::AlignHCenter);
    for (KitText *text : {m_title, m_subtitle, m_agreeLead})
        text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(m_title);
    layout->addWidget(m_subtitle);
    // Only the development flavour builds this row. runDevQuickLogin() uses m_quickLogin without a
    // check, so it must be reached through this row's callback.
    if (F::currentFlavor == Flavor::vornaDev) {
        m_quickLogin = new DevQuickLoginRow(SignInSettings::devQuickLoginAccounts(),
                                            [this](const QString &phone) { devQuickLogin(phone); });
        layout->addWidget(m_quickLogin);
    }
    layout->addSpacing(kMethodsGap);
    layout->addWidget(m_apple);
    // The mark stands at the start of the Google button, over its padding; a layout in the
    // button would take over its height for width.
    m_googleMark->setParent(m_google);
    // With no layout to place the mark, eventFilter() moves it whenever the button is resized.
    m_google->installEventFilter(this);
    layout->addWidget(m_google);
    auto *divider = new QHBoxLayout;
    divider->addWidget(new KitDivider, 1);
    // The fixed width lets the two dividers, both with stretch 1, share the rest of the row
    // equally.
    m_or->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    divider->addWidget(m_or);
    divider->addWidget(new KitDivider, 1);
    layout->addLayout(divider);
    layout->addWidget(m_email);
    layout->addWidget(m_phone);
    layout->addSpacing(kMethodsGap);
    layout->addWidget(m_agreeLead);
    // The links centred on one line, the second on the next where both do not fit.
    auto *links = new FlowRow(6);
    links->setCentred(true);
    links->setMiddled(true);
    links->add(m_terms);
    links->add(m_and);
    links->add(m_privacy);
    layout->addWidget(links);
    layout->addWidget(m_help, 0, Qt::AlignHCenter);
    // The stretch takes up spare height, so the contents stay together at the top of a column
    // taller than they need.
    layout->addStretch(1);

    // The page's scale multiplies the text size in force: a live change of it applies anew.
    onAppearanceChange(this, [this] { arrange(); });
    readTexts();
}

// Runs at construction and again on a language change. It ends in refresh() because the button
// labels are translated too.
void AuthMethodsPage::readTexts()
{
    m_title->setArgs({.text = l10n::authWelcome(this),
                      .style = TextLook{TextStyleName::xlSemibold, ColorRole::textPrimary},
                      .alignment = Qt::AlignHCenter});
    m_subtitle->setArgs({.text = l10n::authSub(this),
                         .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary},
                         .alignment = Qt::AlignHCenter});
    m_or->setArgs({.text = l10n::authOrDivider(this),
                   .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    m_agreeLead->setArgs({.text = l10n::byLoggingIn(this),
                          .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary},
                          .alignment = Qt::AlignHCenter});
    m_and->setArgs({.text = l10n::authAnd(this),
                    .style = TextLook{TextStyleName::xsRegular, ColorRole::textSecondary}});
    refresh();
}

// Rebuilds the button arguments from the current language and m_googleBusy. Call it after each
// change of that flag, since setting the flag alone changes nothing on screen.
void AuthMethodsPage::refresh()
{
    m_apple->setArgs({.label = l10n::continueApple(this),
                      .onPressed = [this] { continueWithApple(); },
                      .textColor = ColorRole::surface,
                      .color = ColorRole::textPrimary});
    m_google->setArgs({.label = l10n::continueGoogle(this),
                       .variant = CusButtonVariant::secondary,
                       .outlined = true,
                       .busy = m_googleBusy,
                       .onPressed = [this] { continueWithGoogle(); }});
    // The mark is a child of its own over the button, so it has to be hidden separately while an
    // attempt runs.
    m_googleMark->setVisible(!m_googleBusy);
    const auto outlined = [](const QString &label, std::function<void()> onPressed) {
        return CusButton::Args{.label = label,
                               .variant = CusButtonVariant::secondary,
                               .outlined = true,
                               .onPressed = std::move(onPressed)};
    };
    m_email->setArgs(outlined(l10n::continueEmail(this), [this] {
        // No token and no name go along, since this login starts afresh; handleGoogleAuthResult()
        // opens the same page with both.
        openOnTop(this, {kLoginRoute, LoginPageArgs{.tokens = {},
                                                    .initialChannel = "email",
                                                    .socialDisplayName = {}}});
    }));
    m_phone->setArgs(outlined(l10n::continuePhone(this), [this] {
        openOnTop(this, {kLoginRoute, LoginPageArgs{.tokens = {},
                                                    .initialChannel = "phone",
                                                    .socialDisplayName = {}}});
    }));
    const auto link = [this](const QString &label, std::function<void()> onPressed) {
        return CusButton::Args{
            .label = label, .variant = CusButtonVariant::link, .onPressed = std::move(onPressed)};
    };
    m_terms->setArgs(link(l10n::authTermsLabel(this),
                          [this] { openWebPage(this, SignInSettings::termsUrl()); }));
    m_privacy->setArgs(link(l10n::authPrivacyLabel(this),
                            [this] { openWebPage(this, SignInSettings::privacyUrl()); }));
    m_help->setArgs(link(l10n::needHelpSigningIn(this), [this] { showTroubleSigningIn(this); }));
}

// Keeps the mark centred by height: in a button 52 high, a mark 20 high gets a top of (52 - 20) /
// 2 = 16. The event is not consumed, so the button still handles its own resize.
bool AuthMethodsPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_google && event->type() == QEvent::Resize)
        m_googleMark->move(kMethodsPadding, (m_google->height() - m_googleMark->height()) / 2);
    return QWidget::eventFilter(watched, event);
}

void AuthMethodsPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

// Resizing and a change of appearance both lead here. The collage and the scroll area are placed
// by hand, so a new child of the page needs its geometry set here in both branches.
void AuthMethodsPage::arrange()
{
    m_sideBySide = sideBySideFor(size());
    m_scale = scaleFor(size(), m_sideBySide);
    // For example, a text setting of 1.5 on a page at scale 1.2 gives 1.8.
    const qreal textScale = MediaSettings::of(this).textScale * m_scale;
    for (KitText *text : {m_title, m_subtitle, m_or, m_agreeLead, m_and})
        text->setTextScale(textScale);
    for (CusButton *button : {m_apple, m_google, m_email, m_phone, m_terms, m_privacy, m_help})
        button->setTextScale(textScale);
    for (CusButton *button : {m_apple, m_google, m_email, m_phone})
        button->setMinimumHeight(qRound(kMethodsButtonHeight * m_scale));
    // The cast holds because the constructor puts a MethodsBrandDisc in m_disc; with any other
    // widget there it would be undefined behaviour.
    static_cast<MethodsBrandDisc *>(m_disc)->setPageScale(m_scale);
    // The new sizes reach the scrolled column before it is laid out again.
    m_column->layout()->invalidate();
    m_column->updateGeometry();
    if (m_sideBySide) {
        m_collage->setContentEdge(Qt::RightEdge);
        m_collage->setGeometry(0, 0, width() / 2, height());
        // The column takes what the integer division leaves: a width of 1001 splits into 500 and
        // 501, without a gap.
        m_scroll->setGeometry(width() / 2, 0, width() - width() / 2, height());
        m_column->layout()->setContentsMargins(kMethodsPadding, kMethodsPadding * 2,
                                               kMethodsPadding, kMethodsPadding);
    } else {
        m_collage->setContentEdge(Qt::BottomEdge);
        const int collageHeight = qRound(height() * kMethodsCollageShare);
        m_collage->setGeometry(0, 0, width(), collageHeight);
        // At a height of 800 and scale 1 the collage is 304 high and the column starts at 304 - 32
        // = 272. In a very low window the difference turns negative, and qMax keeps the column's
        // top on the page.
        const int top = qMax(0, collageHeight - qRound(kMethodsDiscRaise * m_scale));
        m_scroll->setGeometry(0, top, width(), height() - top);
        // Without a top margin the disc stays at the very top of the column, where it overlaps the
        // collage.
        m_column->layout()->setContentsMargins(kMethodsPadding, 0, kMethodsPadding,
                                               kMethodsPadding);
    }
}

void AuthMethodsPage::continueWithApple()
{
    // The Apple web flow needs the public address of the server's callback, which this
    // build does not have.
    if (F::applePublicRedirectHost().isEmpty())
        showComingSoon();
}

void AuthMethodsPage::showComingSoon()
{
    showSnack(this, l10n::comingSoon(this), SnackType::info);
}

void AuthMethodsPage::continueWithGoogle()
{
    // refresh() leaves the handler in place while the button is busy, so this test is what turns
    // down a second press.
    if (m_googleBusy)
        return;
    launch(continueWithGoogleWindows());
}

// Runs one attempt and tells three outcomes apart: a failure shows its message, an empty result
// ends without login or message, and an answer goes on to handleGoogleAuthResult().
QCoro::Task<void> AuthMethodsPage::continueWithGoogleWindows()
{
    const Owner owner(this);
    // A QCoro task starts running when it is called, so the flag is set before
    // continueWithGoogle() returns to the event loop and no second press can come in between.
    m_googleBusy = true;
    refresh();
    GoogleDesktopSignIn::Options options{.clientId = SignInSettings::googleClientId(),
                                         .authorizeUrl = SignInSettings::googleAuthorizeUrl()};
    // A local failure carries its text, which shows as the generic error.
    QCoro::Task<std::optional<GoogleAuthModel>> attempt =
        failingWithCode(GoogleDesktopSignIn::run(std::move(options)));
    // attempt() hands a failure back as a value, which is why it is tested below and not caught.
    auto outcome = co_await owner.attempt(std::move(attempt));
    if (!outcome) {
        const QString code = outcome.error().code();
        showSnack(this, messageCode(code, this), SnackType::error);
    } else if (*outcome) {
        const GoogleAuthModel answer = **outcome;
        QCoro::Task<void> handled = handleGoogleAuthResult(answer);
        co_await owner.call(std::move(handled));
    }
    m_googleBusy = false;
    refresh();
}

QCoro::Task<void> AuthMethodsPage::handleGoogleAuthResult(GoogleAuthModel answer)
{
    const Owner owner(this);
    if (answer.needsPhone) {
        // A full name of blanks counts as missing, and the e-mail address is shown in its place.
        // The trimming serves the test alone: a name such as " Ann " is passed on with its spaces.
        // If Google gave neither, the display name stays absent.
        const bool hasName = answer.fullName && !answer.fullName->trimmed().isEmpty();
        LoginPageArgs next{.tokens = {.apple = {}, .email = {}, .google = answer.signupToken},
                           .initialChannel = QStringLiteral("phone"),
                           .socialDisplayName = hasName ? answer.fullName : answer.email};
        openOnTop(this, {kLoginRoute, next});
        co_return;
    }
    // An answer read without needsPhone has its login filled in, so the empty model is only a
    // fallback for one built in another way.
    QCoro::Task<void> signIn = completeLogin(this, answer.login.value_or(LoginModel{}));
    co_await owner.call(std::move(signIn));
}

void AuthMethodsPage::devQuickLogin(const QString &phone)
{
    // m_quickPhone holds the number of the login in progress. Until it is reset, a press on any
    // account is dropped, not queued.
    if (m_quickPhone)
        return;
    launch(runDevQuickLogin(phone));
}

namespace {

// The quick login's two requests, straight through the repositories.
QCoro::Task<LoginModel> quickLoginRequests(QString phone, QString code)
{
    const OtpRepository otp;
    QCoro::Task<bool> sent = otp.sendOtp(phone);
    // The code has to be requested before the login that uses it. A failure here is thrown on to
    // the caller, and the login is then not sent.
    co_await sent;
    const LoginRepository login;
    QCoro::Task<LoginModel> loggedIn = login.login(phone, code);
    LoginModel result = co_await loggedIn;
    co_return result;
}

}  // namespace

QCoro::Task<void> AuthMethodsPage::runDevQuickLogin(QString phone)
{
    const Owner owner(this);
    m_quickPhone = phone;
    m_quickLogin->setRunning(m_quickPhone);
    const QString code = SignInSettings::devQuickLoginCode();
    QCoro::Task<LoginModel> requests = failingWithCode(quickLoginRequests(phone, code));
    auto result = co_await owner.attempt(std::move(requests));
    // Collects a failure from either stage, the requests or the completion, so that one message is
    // shown and the reset below follows in both cases.
    std::optional<ApiException> failure;
    if (result) {
        QCoro::Task<void> signIn = completeLogin(this, *result);
        // Taken as a value as well, so that a failed completion does not skip the reset at the
        // end.
        auto completed = co_await owner.attempt(std::move(signIn));
        if (!completed)
            failure = completed.error();
    } else {
        failure = result.error();
    }
    if (failure) {
        const QString failureCode = failure->code();
        showSnack(this, messageCode(failureCode, this), SnackType::error);
    }
    // These two belong together: the first lets devQuickLogin() start again, the second ends the
    // row's running state.
    m_quickPhone.reset();
    m_quickLogin->setRunning(std::nullopt);
}

void AuthMethodsPage::paintEvent(QPaintEvent *)
{
    // The colour is looked up at each paint and not stored, so a repaint is enough to pick up
    // another theme.
    QPainter(this).fillRect(rect(), VornaTheme::of(this).surfaceMuted);
}

void AuthMethodsPage::changeEvent(QEvent *event)
{
    // Qt sends this event when a translator is installed or removed. The widgets hold strings
    // already translated, so they keep the old language until these are set again.
    if (event->type() == QEvent::LanguageChange)
        readTexts();
    QWidget::changeEvent(event);
}

}  // namespace vorna
