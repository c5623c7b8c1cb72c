/*
 * Shows an order's delivery by switching one stacked layout between a loading flame, a classic
 * body painted and laid out here, and a live view made by the feed. The constructor builds the
 * first two, then looks for a feed; without one the classic body is shown at once. With one, each
 * snapshot goes through show(), which picks the page and makes the live view the first time it is
 * needed. Snapshots do not change the stored order, so the classic body is rebuilt only when the
 * language or appearance changes, and a live view is then replaced with it.
 */
#include "live_tracking_page.h"

#include "agent_card.h"
#include "order_summary_card.h"
#include "timeline_card.h"
#include "tracking_card.h"
#include "tracking_texts.h"

#include "features/order/api/wrapped_heights.h"

#include "core/bloc/appearance_change.h"
#include "core/bloc/provider.h"
#include "core/frame/dashed_rrect_border.h"
#include "core/frame/vorna_app_bar.h"
#include "core/frame/vorna_scaffold.h"
#include "core/illustration/igniting_flame.h"
#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/utils/clock.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/page_ink.h"
#include "core/widget/kit/vorna_icon.h"
#include "core/widget/kit/window_lifecycle.h"
#include "l10n/l10n.h"

#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kTrackAvatarRadius = 20;
constexpr qreal kTrackBannerIcon = 19;
constexpr qreal kTrackPin = 24;
constexpr qreal kTrackMarker = 30;
constexpr qreal kTrackMarkerIcon = 16;
// Height over width: a scene 300 wide is 190 high, which is also the size hint of RouteScene.
constexpr qreal kTrackAspect = 19.0 / 30.0;
constexpr qreal kTrackSuccessWash = 0.14;
constexpr int kTrackFlame = 32;

// The phase in a coloured box: truck avatar, title and subtitle.
class PhaseBanner final : public KitWidget
{
public:
    PhaseBanner(LiveTrackPhase phase, QWidget *parent)
        : KitWidget(parent)
        , m_phase(phase)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(Spacing::s14, Spacing::s14, Spacing::s14, Spacing::s14);
        row->setSpacing(Spacing::s12);
        // Keeps 40 pixels free for the avatar, which is no child widget but is drawn by paintEvent
        // at the same left inset; change the two together.
        row->addSpacing(int(2 * kTrackAvatarRadius));
        auto *texts = new QVBoxLayout;
        texts->setSpacing(Spacing::s2);
        const bool delivered = phase == LiveTrackPhase::delivered;
        const QString title = delivered                          ? l10n::statusDelivered(this)
                              : phase == LiveTrackPhase::arrived ? l10n::trackPhaseArrived(this)
                                                                 : l10n::trackPhaseTransit(this);
        const QString subtitle = delivered ? l10n::trackPhaseDeliveredSub(this)
                                 : phase == LiveTrackPhase::arrived
                                     ? l10n::trackPhaseArrivedSub(this)
                                     : l10n::trackPhaseTransitSub(this);
        // The style is a function, so the colour is worked out from the theme when the text asks
        // for it. It may capture the banner because the layout makes the text a child of it.
        texts->addWidget(new KitText({.text = title, .style = [this](const VornaTheme &) {
                                          return mdSemibold(foreground());
                                      }}));
        texts->addWidget(new KitText({.text = subtitle, .style = [this](const VornaTheme &) {
                                          return xsRegular(foreground());
                                      }}));
        row->addLayout(texts, 1);
    }

    // The success wash is blended onto the surface first, so foreground() can measure contrast
    // against the colour that is really seen behind the text.
    QColor box() const
    {
        return m_phase == LiveTrackPhase::delivered
                   ? composeOver(withOpacity(successColor(this), kTrackSuccessWash),
                                 theme().surface)
                   : theme().primaryTint;
    }
    QColor foreground() const
    {
        return readableOn(m_phase == LiveTrackPhase::delivered ? successColor(this)
                                                               : theme().accent,
                          box(), theme().textContrast);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(box());
        painter.drawRoundedRect(QRectF(rect()), Radius::r12, Radius::r12);
        // Centred on the current height, so the avatar stays level with the middle of the texts
        // when they wrap: in a banner 80 high its top is at 80 / 2 - 20 = 20.
        const QRectF avatar(Spacing::s14, height() / 2.0 - kTrackAvatarRadius,
                            2 * kTrackAvatarRadius, 2 * kTrackAvatarRadius);
        painter.setBrush(theme().surface);
        painter.drawEllipse(avatar);
        // foreground() was picked to be readable on the box, but the icon lies on the
        // surface-coloured disc, so it is adjusted once more for that background, with the
        // contrast for marks instead of text.
        paintVornaIcon(painter, avatar, {.name = QStringLiteral("local_shipping")},
                       kTrackBannerIcon,
                       readableOn(foreground(), theme().surface, theme().markContrast));
    }

private:
    LiveTrackPhase m_phase;
};

// The schematic route: grid, dashed curve from start to end, the two pins and the agent.
class RouteScene final : public KitWidget
{
public:
    explicit RouteScene(LiveTrackPhase phase)
        : m_phase(phase)
    {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // Keeps the proportions at every width, rounded to whole pixels: 360 wide gives 228 high.
    int heightForWidth(int width) const override { return int(std::round(width * kTrackAspect)); }
    QSize sizeHint() const override { return {300, 190}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const VornaTheme &colors = theme();
        const TrackRouteScene scene = TrackRouteScene::forArea(QSizeF(size()));
        painter.setPen(QPen(colors.surfaceSubtle, 1));
        for (const qreal x : scene.verticalLines)
            painter.drawLine(QPointF(x, 0), QPointF(x, height()));
        for (const qreal y : scene.horizontalLines)
            painter.drawLine(QPointF(0, y), QPointF(width(), y));

        QPainterPath route(scene.start);
        const QPointF s = scene.start;
        const QPointF e = scene.end;
        // The control points lie at 30% and 70% of the way across, at the heights of the start and
        // the end, so the curve leaves and arrives horizontally. From (0, 100) to (100, 0) they
        // are (30, 100) and (70, 0).
        route.cubicTo(QPointF(s.x() + 0.3 * (e.x() - s.x()), s.y()),
                      QPointF(s.x() + 0.7 * (e.x() - s.x()), e.y()), e);
        // The pen is solid because the dashes are cut by hand below; the round cap lengthens each
        // one by half the pen's width at both ends.
        QPen dash(colors.primary, 2.5, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(dash);
        const qreal length = route.length();
        for (const auto &[from, to] : DashedRRectBorder::dashPieces(length, 4, 6)) {
            QPainterPath piece;
            constexpr int kSteps = 4;
            for (int step = 0; step <= kSteps; ++step) {
                // Positions are measured along the curve, and percentAtLength turns them into the
                // curve's own parameter, which does not advance evenly with length. Four short
                // lines follow the bend of each dash: a piece from 10 to 14 gets points at 10, 11,
                // 12, 13 and 14.
                const QPointF point =
                    route.pointAtPercent(route.percentAtLength(from + (to - from) * step / kSteps));
                step == 0 ? piece.moveTo(point) : piece.lineTo(point);
            }
            painter.drawPath(piece);
        }
        // The icon's box ends at the given point and is centred over it, so the pin stands on the
        // route instead of covering it: for (100, 80) the box spans 88 to 112 across and 56 to 80
        // down.
        const auto pin = [&](const QPointF &at, const QColor &color) {
            paintVornaIcon(painter,
                           QRectF(at.x() - kTrackPin / 2, at.y() - kTrackPin, kTrackPin, kTrackPin),
                           {.name = QStringLiteral("location_on")}, kTrackPin, color);
        };
        pin(scene.start, readableOn(colors.textMuted, colors.surface, colors.markContrast));
        pin(scene.end, PageInk::onCard(colors).accentEdge);
        // Only in transit does the agent have a place of its own on the route; in the other phases
        // the marker sits on the end point. It is painted after the pins, so it lies over the end
        // pin there.
        const QPointF agent = m_phase == LiveTrackPhase::transit ? scene.agentInTransit : scene.end;
        const QRectF marker(agent.x() - kTrackMarker / 2, agent.y() - kTrackMarker / 2,
                            kTrackMarker, kTrackMarker);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 64));
        // A soft shadow, painted before the marker so that only its rim shows: the 30-pixel circle
        // moved down by 2 and grown by 1 on each side, to 32.
        painter.drawEllipse(marker.translated(0, 2).adjusted(-1, -1, 1, 1));
        painter.setBrush(colors.accent);
        painter.drawEllipse(marker);
        paintVornaIcon(painter, marker, {.name = QStringLiteral("two_wheeler")}, kTrackMarkerIcon,
                       readableOn(colors.primary, colors.accent, colors.markContrast));
    }

private:
    LiveTrackPhase m_phase;
};

QWidget *trackMapCard(LiveTrackPhase phase, const OrderV2Model &order, QWidget *context)
{
    auto *card = new TrackingCard(false, context);
    card->boxLayout()->addWidget(new RouteScene(phase));
    // Without a value the card holds the route alone, with no empty label. The time is compared
    // with the clock once, here, so the text stays as it is until the body is built again.
    const std::optional<QString> eta =
        trackEtaText(context, phase, order.delivery.etaAt, Clock::current().now());
    if (eta) {
        card->boxLayout()->addWidget(
            new KitText({.text = l10n::etaLabel(context),
                         .style = TextLook{TextStyleName::xsRegular, ColorRole::textTertiary}}));
        auto *text = new KitText({.text = *eta, .style = [](const VornaTheme &t) {
                                      return withTabularNums(lgSemibold(t.textPrimary));
                                  }});
        text->setObjectName(QStringLiteral("trackEta"));
        card->boxLayout()->addWidget(text);
    }
    return card;
}

QWidget *classicTrackingBody(const OrderV2Model &order, QWidget *context)
{
    const LiveTrackPhase phase = liveTrackPhaseFor(order.status);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    const int inset = Spacing::s16;
    layout->setContentsMargins(inset, inset, inset, inset);
    layout->setSpacing(Spacing::s12);
    // The cards are created with the page as parent because they look up texts and settings
    // through it while being built; adding them to the layout then moves them under the column.
    layout->addWidget(new PhaseBanner(phase, context));
    layout->addWidget(trackMapCard(phase, order, context));
    // AgentCard builds its call button whatever the phone is, so an agent without a number is left
    // out here, as is any agent once the order is delivered.
    if (phase != LiveTrackPhase::delivered && order.assignedAgent &&
        !order.assignedAgent->phone.isEmpty())
        layout->addWidget(new AgentCard(*order.assignedAgent, QString(), context));
    layout->addWidget(new OrderSummaryCard(order, context));
    layout->addWidget(new TimelineCard(phase, context));
    // Takes up spare height, so the cards stay together at the top of a tall window.
    layout->addStretch(1);
    (new WrappedHeights(column))->refresh();
    return VornaScaffold::scrollingBody(column);
}

}  // namespace

LiveTrackingPage::LiveTrackingPage(OrderV2Model order, QWidget *parent)
    : QWidget(parent)
    , m_order(std::move(order))
    , m_lifecycle(new WindowLifecycle(this))
    , m_stack(nullptr)
    , m_loading(new QWidget)
    , m_classic(nullptr)
{
    auto *flameLayout = new QVBoxLayout(m_loading);
    flameLayout->addStretch(1);
    flameLayout->addWidget(new IgnitingFlame(kTrackFlame), 0, Qt::AlignHCenter);
    flameLayout->addStretch(1);
    auto *body = new QWidget;
    m_stack = new QStackedLayout(body);
    m_stack->addWidget(m_loading);
    // Must come before the feed is used, since show() falls back on m_classic. The flame was added
    // first and so remains the current page.
    buildClassic();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        new VornaScaffold({.appBar = new VornaAppBar(l10n::trackYourOrder(this)), .body = body}));

    onAppearanceChange(this, [this] { buildClassic(); });
    // The factory may be missing, may hold no function, or may return no feed; all three end in
    // the classic body, with no subscription and no lifecycle handlers, so nothing later uses the
    // null m_feed.
    if (const TrackFeedFactory *factory = ProviderScope::find<TrackFeedFactory>(parent);
        factory && factory->make) {
        m_feed = factory->make(m_order.id);
    }
    if (!m_feed) {
        m_stack->setCurrentWidget(m_classic);
        return;
    }
    // Listening starts before the feed does, so a snapshot published during start() is not missed;
    // the current one is shown by hand in between.
    m_subscription = m_feed->listen([this](const TrackFeedSnapshot &snapshot) { show(snapshot); });
    connect(m_lifecycle, &WindowLifecycle::paused, this, [this] { m_feed->pause(); });
    connect(m_lifecycle, &WindowLifecycle::resumed, this, [this] { m_feed->resume(); });
    show(m_feed->snapshot());
    m_feed->start();
}

LiveTrackingPage::~LiveTrackingPage()
{
    // Dropped first so that nothing the feed publishes while closing can reach show(), which would
    // find m_live pointing at a deleted widget.
    m_subscription = {};
    // The live view follows the holder: it goes first.
    delete m_live;
    if (m_feed)
        m_feed->close();
}

void LiveTrackingPage::buildClassic()
{
    // The body bakes its texts and colours: a new language or look draws it anew.
    const bool shown = m_classic && m_stack->currentWidget() == m_classic;
    // Deletion is deferred because a rebuild can begin inside an event handler. Until then the old
    // body is still a child of the stack's widget, so it is hidden at once.
    if (m_classic) {
        m_stack->removeWidget(m_classic);
        m_classic->hide();
        m_classic->deleteLater();
    }
    m_classic = classicTrackingBody(m_order, this);
    m_stack->addWidget(m_classic);
    // Taking the old body out made the stack move to another page, so the new one is selected
    // again, but only if the old one was in view; a flame or live view on screen is left alone.
    if (shown)
        m_stack->setCurrentWidget(m_classic);
    // The live view's order cards bake theirs too.
    if (m_live) {
        // show() makes a new live view if the latest snapshot still calls for one; otherwise a
        // later snapshot does.
        dropLive();
        show(m_feed->snapshot());
    }
}

// Needs a non-null m_live. Clearing the pointer is what lets show() build the next view, as it
// makes one only while m_live is null.
void LiveTrackingPage::dropLive()
{
    m_stack->removeWidget(m_live);
    m_live->hide();
    m_live->deleteLater();
    m_live = nullptr;
}

QWidget *LiveTrackingPage::liveView() const
{
    return m_live && m_stack->currentWidget() == m_live ? m_live : nullptr;
}

void LiveTrackingPage::changeEvent(QEvent *event)
{
    // m_stack is null until the constructor has made the body's layout, and before that there is
    // nothing to rebuild.
    if (event->type() == QEvent::LanguageChange && m_stack)
        buildClassic();
    QWidget::changeEvent(event);
}

bool LiveTrackingPage::showsLoading() const
{
    return m_stack->currentWidget() == m_loading;
}

// Chooses the page for a snapshot. A live view, once made, is kept while the flame or the classic
// body is shown and is used again when the map returns.
void LiveTrackingPage::show(const TrackFeedSnapshot &snapshot)
{
    if (snapshot.phase == TrackFeedSnapshot::Phase::loading) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    if (showsLiveMap(snapshot) && !m_live) {
        const std::optional<OrderContactInfoModel> &agent = m_order.assignedAgent;
        // The feed gets finished summary and timeline cards, both drawn from the stored order, but
        // a function for the agent card, so the live view can ask for one with a name, phone and
        // vehicle learned later.
        m_live = m_feed->makeLiveView(
            {
                .summary = new OrderSummaryCard(m_order, this),
                .timeline = new TimelineCard(liveTrackPhaseFor(m_order.status), this),
                .assignedAgentName = agent ? agent->name : QString(),
                .assignedAgentPhone = agent ? agent->phone : QString(),
                .agentCard =
                    [this](const QString &name, const QString &phone, const QString &vehicle) {
                        return new AgentCard({.name = name, .phone = phone}, vehicle, this);
                    },
            },
            m_stack->parentWidget());
        if (m_live) {
            (new WrappedHeights(m_live))->refresh();
            m_stack->addWidget(m_live);
        }
    }
    // makeLiveView may return null; the classic body then stands in, and the next snapshot that
    // wants the map tries again.
    m_stack->setCurrentWidget(showsLiveMap(snapshot) && m_live ? m_live : m_classic);
}

}  // namespace vorna
