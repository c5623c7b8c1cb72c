/*
 * Shows the brand screen while the app starts and decides where the user goes next. The
 * constructor sets two strands going: a timer that changes the tagline and re-arms itself, and
 * startUp(), which reads the token, starts the fetches and runs the gates in order. Start-up ends
 * when a gate takes over or goOnward() is called. paintEvent() draws everything but the flame,
 * which is a child widget, from the window's size and the tagline's counter and fade.
 */
#include "splash_page.h"

#include "features/app_version/api/platform_config_repository.h"
#include "features/app_version/api/platform_shell_checker.h"
#include "features/legal/api/legal_gate_checker.h"
#include "features/legal/api/legal_repository.h"

#include "flavors.h"

#include "core/analytics/analytics_helper.h"
#include "core/auth/impersonation.h"
#include "core/bloc/media_settings.h"
#include "core/bloc/owner.h"
#include "core/bloc/provider.h"
#include "core/illustration/igniting_flame.h"
#include "core/illustration/vorna_mark.h"
#include "core/patch/patch_updater_service.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/user_type/active_role.h"
#include "core/utils/get_set_storage.h"
#include "core/utils/secure_storage.h"
#include "l10n/l10n.h"

#include <vorna/engine/app_host.h>

#include <QCoro/QCoroFuture>
#include <QEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPromise>

#include <memory>

namespace vorna {

namespace {

constexpr qreal kSplashBaseSide = 390;
constexpr qreal kSplashMaxFactor = 1.6;
constexpr qreal kSplashMarkSize = 64;
constexpr qreal kSplashNameSize = 36;
constexpr qreal kSplashTaglineSize = 18;
constexpr qreal kSplashFlameSize = 40;
constexpr qreal kSplashMargin = 28;
constexpr qreal kSplashTopGap = 88;
constexpr qreal kSplashBarWidth = 40;
constexpr qreal kSplashBarHeight = 4;
// The deep shade over the brand colour: lighter at the top, full at the bottom, so that
// white text stays readable on every palette.
constexpr qreal kSplashShadeTop = 0.55;

const QColor kSplashInk = Qt::white;

// Ends once the app's first screen is drawn (on the next turn when no engine draws it).
QCoro::Task<void> firstScreenDrawn()
{
    // A QPromise can be moved but not copied; sharing it lets the callback be copied and keeps the
    // promise alive until it is finished.
    auto drawn = std::make_shared<QPromise<void>>();
    QFuture<void> future = drawn->future();
    drawn->start();
    engine::afterFirstScreen([drawn] { drawn->finish(); });
    co_await future;
}

}  // namespace

SplashPage::SplashPage(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Vorna"));
    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    m_fade.setDuration(kTaglineFadeMs);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // The mark's shape takes its cut-outs' arithmetic; the first paint follows soon.
    VornaMark::prepareUnitPath();
    auto *flame = new IgnitingFlame(kSplashFlameSize, std::nullopt, this);
    // paintEvent() finds the flame by this name to place it, so the two strings must stay the
    // same.
    flame->setObjectName(QStringLiteral("splashFlame"));
    qDebug("legacy API base: %s", qPrintable(F::baseUrl()));
    scheduleTagline();
    launch(PatchUpdaterService().checkForPatchInBackground());
    // A QCoro task runs at once up to its first wait, so the public configuration is already
    // requested from within this constructor.
    launch(startUp());
}

SplashPage::~SplashPage()
{
    // The timer's callback uses this page and must not fire once it is gone.
    Clock::current().cancelTimer(m_taglineTimer);
}

// The shorter side measured against 390, kept between 1 and 1.6: 800 by 600 gives 600 / 390, about
// 1.54, while 360 by 800 is held at 1 and 1920 by 1080 at 1.6.
qreal SplashPage::sizeFactor(QSize window)
{
    const qreal side = std::min(window.width(), window.height());
    return std::clamp(side / kSplashBaseSide, 1.0, kSplashMaxFactor);
}

QString SplashPage::tagline() const
{
    // The remainder keeps the index in range even if another language has a list of another
    // length: with three taglines, counter 4 shows the one at index 1.
    const QStringList taglines = l10n::splashTaglines(this);
    return taglines.isEmpty() ? QString() : taglines.at(m_counter % taglines.size());
}

QSize SplashPage::sizeHint() const
{
    return QSize(int(kSplashBaseSide), int(kSplashBaseSide * 2));
}

void SplashPage::scheduleTagline()
{
    // Arms one change; advanceTagline() calls this again at its end. The newest timer is kept for
    // the destructor to cancel.
    m_taglineTimer = Clock::current().startTimer(kTaglinePeriod, [this] { advanceTagline(); });
}

void SplashPage::advanceTagline()
{
    // Read before the counter moves, while tagline() still gives the old text.
    m_previousTagline = tagline();
    ++m_counter;
    m_fade.stop();
    // Without animations there is no text to fade out, and the stopped fade makes paintEvent()
    // draw the new tagline at full strength.
    if (MediaSettings::of(this).disableAnimations)
        m_previousTagline.clear();
    else
        m_fade.start();
    setAccessibleDescription(tagline());
    update();
    scheduleTagline();
}

QCoro::Task<void> SplashPage::startUp()
{
    const Owner owner(this);
    const qint64 startedMs = Clock::current().monotonicMs();
    // Started before the waits below, so that the request overlaps them; its result is used by the
    // platform check.
    const PendingPlatformConfig config = PlatformConfigRepository().startFetchPublic();
    // The store's first read loads its platform service and may wait for the system's
    // keyring: this page's first frame does not wait for that.
    co_await owner.call(firstScreenDrawn());
    const QString token = co_await owner.call(secureStorage().getAccessTokenV2());
    // A failed prefetch is the gate's to judge: it lets the user in.
    const PendingLegalDocuments legal =
        token.isEmpty() ? PendingLegalDocuments() : LegalRepository().startFetch();
    reportAnalyticsContext();
    // Only the rest of the minimum is slept: the time spent on the first screen and the token
    // counts towards it, and a slower start adds no delay.
    const qint64 remainingMs =
        kMinimumDisplay.count() - (Clock::current().monotonicMs() - startedMs);
    if (remainingMs > 0)
        co_await owner.call(Clock::current().sleep(std::chrono::milliseconds(remainingMs)));
    // Runs before the token is looked at, so users who are not signed in pass this gate too.
    const bool gateTookOver = co_await owner.call(PlatformShellChecker::check(config));
    if (gateTookOver)
        co_return;
    if (token.isEmpty())
        co_return PlatformShellChecker::goOnward(this, false);
    // Reached only with a token, so legal holds the fetch started above.
    QCoro::Task<bool> legalGate = LegalGateChecker::check(this, std::nullopt, legal);
    const bool acceptancePageOpened = co_await owner.call(std::move(legalGate));
    if (acceptancePageOpened)
        co_return;
    PlatformShellChecker::goOnward(this, true);
}

void SplashPage::reportAnalyticsContext()
{
    // Placed before the impersonation check, so it runs in both cases.
    launch(AnalyticsHelper::setCollectionEnabled());
    if (impersonationNotifier().value())
        return;  // usage while signed in as someone else is not theirs
    const ActiveRole *identity = ProviderScope::find<ActiveRole>(this);
    const GetSetStorage storage;
    // Without an ActiveRole in scope the user id is sent empty.
    launch(AnalyticsHelper::setUserContext(identity ? identity->userId() : QString(),
                                           storage.getUserType(), storage.getLocale()));
}

void SplashPage::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The previous tagline is in the old language; dropping it keeps a running fade from
        // mixing two languages.
        m_previousTagline.clear();
        setAccessibleDescription(tagline());
        update();
    }
    QWidget::changeEvent(event);
}

void SplashPage::paintTagline(QPainter &painter, const QRectF &box, const QString &text,
                              qreal opacity, qreal scale) const
{
    TextStyle style = lgSemibold(kSplashInk);
    style.size = kSplashTaglineSize * scale;
    painter.setOpacity(opacity);
    painter.setFont(style.font(MediaSettings::of(this).textScale));
    painter.setPen(kSplashInk);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap, text.toUpper());
    // Restored so that the fade does not carry over to what is painted next.
    painter.setOpacity(1);
}

void SplashPage::paintEvent(QPaintEvent *)
{
    const VornaTheme &theme = VornaTheme::of(this);
    const qreal s = sizeFactor(window()->size());
    const qreal textScale = MediaSettings::of(this).textScale;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), theme.primary);
    QColor shadeTop = theme.primaryDeep;
    // At the top edge the shade covers 55 percent, so 45 percent of the plain brand colour still
    // shows.
    shadeTop.setAlphaF(kSplashShadeTop);
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, shadeTop);
    shade.setColorAt(1, theme.primaryDeep);
    painter.fillRect(rect(), shade);

    const qreal markSize = kSplashMarkSize * s;
    const QRectF mark((width() - markSize) / 2, kSplashTopGap * s, markSize, markSize);
    VornaMark::paint(painter, mark, kSplashInk);
    TextStyle name = xl_1Semibold(kSplashInk);
    name.size = kSplashNameSize * s;
    painter.setFont(name.font(textScale));
    painter.setPen(kSplashInk);
    const qreal nameHeight = name.lineHeight(textScale) * 1.4;
    painter.drawText(QRectF(0, mark.bottom() + kSplashMargin * s / 2, width(), nameHeight),
                     Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Vorna"));

    const qreal margin = kSplashMargin * s;
    // Not multiplied by the scale: the flame was built at a fixed size, and only its margins grow
    // with the window.
    const qreal flameSide = kSplashFlameSize;
    const qreal bottom = height() - margin;
    if (auto *flame =
            findChild<IgnitingFlame *>(QStringLiteral("splashFlame"), Qt::FindDirectChildrenOnly)) {
        const QPoint at(int(width() - margin - flameSide), int(bottom - flameSide));
        // Moving a child asks for another paint, so it is moved only when its place has changed,
        // as after a resize.
        if (flame->pos() != at)
            flame->move(at);
    }
    const QRectF bar(margin, bottom - kSplashBarHeight * s, kSplashBarWidth * s,
                     kSplashBarHeight * s);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.accent);
    painter.drawRoundedRect(bar, bar.height() / 2, bar.height() / 2);
    // Three margins are taken off the width: left, right and between text and flame. At 390 wide
    // and scale 1 that leaves 390 - 84 - 40 = 266. The box ends half a margin above the bar, and
    // the text sits at its bottom.
    const QRectF tagline(margin, margin, width() - 3 * margin - flameSide,
                         bar.top() - margin / 2 - margin);
    // A fade that has ended or never started counts as 1, so the current tagline is then drawn
    // alone. At 0.25 the old one is still drawn at 0.75 beneath it.
    const qreal fade =
        m_fade.state() == QAbstractAnimation::Running ? m_fade.currentValue().toReal() : 1.0;
    if (fade < 1 && !m_previousTagline.isEmpty())
        paintTagline(painter, tagline, m_previousTagline, 1 - fade, s);
    paintTagline(painter, tagline, this->tagline(), fade, s);
}

}  // namespace vorna
