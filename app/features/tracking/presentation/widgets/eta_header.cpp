/*
 * Shows a track's headline, detail line, progress and status chips from one computed Content.
 * contentFor() derives it from the state and the language of the context, and present() applies it
 * to the child widgets; the constructor, setState() and a language change all go through
 * present(). The headline's size is handled apart by fitHeadline(), which runs again when its
 * text, its width or the appearance changes.
 */
#include "eta_header.h"

#include "route_progress.h"
#include "track_pill.h"

#include "features/tracking/api/delivery_vehicle_look.h"
#include "features/tracking/presentation/track_format.h"

#include "core/theme/app_theme.h"
#include "core/theme/kit_metrics.h"
#include "core/theme/readable_color.h"
#include "core/widget/kit/kit_text.h"
#include "l10n/l10n.h"

#include <QAccessible>
#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace vorna {

namespace {

constexpr qreal kEtaHeaderVehicle = 24;
// A long headline shrinks down to half its size, then wraps.
constexpr qreal kEtaHeaderMinScale = 0.5;
// Factor on the measured width: a headline of 300 px is treated as needing 312.
constexpr qreal kEtaHeaderFitSlack = 1.04;

// The vehicle's icon beside the headline.
class VehicleGlyph final : public KitWidget
{
public:
    // The left gap is part of the glyph's fixed width and the row around it has no spacing, so
    // hiding the glyph takes the gap away too.
    VehicleGlyph() { setFixedSize(int(kEtaHeaderVehicle) + Spacing::s4, int(kEtaHeaderVehicle)); }
    void setIcon(VornaIcon icon)
    {
        m_icon = std::move(icon);
        setVisible(!m_icon.isNull());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintVornaIcon(painter, QRectF(Spacing::s4, 0, kEtaHeaderVehicle, kEtaHeaderVehicle),
                       m_icon, kEtaHeaderVehicle,
                       readableOn(theme().primary, theme().surface, theme().markContrast));
    }

private:
    VornaIcon m_icon;
};

}  // namespace

EtaHeader::Content EtaHeader::contentFor(const QWidget *context, const DeliveryTrackLoaded &state)
{
    const DeliveryTrackModel &track = state.track;
    const bool ended = track.state == TrackState::ended;
    Content content;
    const std::optional<TrackProgress> &progress = track.progress;
    // The order of the cases matters. An ended track wins over everything, a track without a
    // position reads as waiting even when it is live, and arrival is tested before the remaining
    // time so that an arrived agent shows no minutes.
    if (ended) {
        content.headline = l10n::statusDelivered(context);
        content.line = l10n::trackPhaseDeliveredSub(context);
        content.delivered = true;
    } else if (track.state == TrackState::waiting || !track.position) {
        content.headline = l10n::trackWaiting(context);
        content.line = l10n::trackWaitingSub(context);
    } else if (progress && progress->arrived) {
        content.headline = l10n::trackArrivingNow(context);
        content.line = l10n::trackPhaseArrivedSub(context);
    } else if (!progress || !progress->remainingS) {
        content.headline = l10n::trackPhaseTransit(context);
        content.line = l10n::trackPhaseTransitSub(context);
    } else {
        const QString eta = formatEta(context, *progress->remainingS);
        content.headline = progress->approx ? l10n::trackAwayApprox(context, eta)
                                            : l10n::trackAwayIn(context, eta);
        // Without the remaining metres the line stays empty, and present() then hides it.
        if (progress->remainingM)
            content.line = l10n::trackLeft(context, formatDistance(context, *progress->remainingM));
    }
    // The check for a length above zero also guards the division. With 2000 m left of 8000 the raw
    // value is 0.75; after a detour, 9000 m left gives −0.125, which is why the value goes through
    // heldFraction().
    if (!ended && progress && progress->remainingM && track.route && track.route->distanceM &&
        *track.route->distanceM > 0) {
        content.progress = RouteProgress::heldFraction(1.0 - double(*progress->remainingM) /
                                                                 double(*track.route->distanceM));
    }
    // Whole minutes, rounded down and then held to the range: an age of 30 s gives 1 and 150 s
    // gives 2.
    if (!ended && track.position && track.position->stale)
        content.staleMinutes = std::clamp<qint64>(track.position->ageSeconds / 60, 1, 999);
    content.reconnecting = state.reconnecting;
    // The note is left out once the agent has arrived or while the track is not live, as the
    // headline gives no estimated time then.
    content.estimateNote =
        progress && progress->approx && track.state == TrackState::live && !progress->arrived;
    return content;
}

EtaHeader::EtaHeader(DeliveryTrackLoaded state, QWidget *parent)
    : KitWidget(parent)
    , m_state(std::move(state))
    , m_headline(
          new KitText({.style =
                           [this](const VornaTheme &t) {
                               // The colour is read from m_content each time the style is
                               // evaluated, so it follows the delivered flag. m_content is
                               // declared before m_headline and therefore exists when this
                               // callback is made.
                               return withTabularNums(xlSemibold(
                                   m_content.delivered
                                       ? readableOn(successColor(this), t.surface, t.textContrast)
                                       : t.textPrimary));
                           }}))
    , m_vehicle(new VehicleGlyph)
    , m_line(new KitText({.style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}}))
    , m_progress(new RouteProgress(0, {}))
    , m_stale(new TrackPill({.icon = {.name = QStringLiteral("signal_wifi_off")}}))
    , m_reconnecting(new TrackPill({.icon = {.name = QStringLiteral("sync")}}))
    , m_note(new KitText({.style = TextLook{TextStyleName::xsRegular, ColorRole::textTertiary}}))
{
    m_headline->setObjectName(QStringLiteral("eta-headline"));
    // The layout decides the headline's width, so its resize events are watched to fit the text
    // again.
    m_headline->installEventFilter(this);
    m_line->setObjectName(QStringLiteral("eta-sub"));
    m_stale->setObjectName(QStringLiteral("stale-chip"));
    m_reconnecting->setObjectName(QStringLiteral("reconnecting-chip"));
    m_note->setObjectName(QStringLiteral("estimate-note"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s8);
    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(m_headline, 1);
    top->addWidget(m_vehicle, 0, Qt::AlignVCenter);
    column->addLayout(top);
    column->addWidget(m_line);
    column->addWidget(m_progress);
    column->addWidget(m_stale, 0, Qt::AlignLeft);
    column->addWidget(m_reconnecting, 0, Qt::AlignLeft);
    column->addWidget(m_note);
    present();
}

void EtaHeader::setState(DeliveryTrackLoaded state)
{
    m_state = std::move(state);
    present();
}

void EtaHeader::present()
{
    // Kept for the comparison at the end. That covers all of Content, so a stale age going from 2
    // to 3 minutes also counts as a change.
    const Content before = m_content;
    m_content = contentFor(this, m_state);
    const DeliveryTrackModel &track = m_state.track;
    m_headline->setText(m_content.headline);
    fitHeadline();
    // The member is a plain QWidget because the glyph's class is local to this source; the
    // constructor stores nothing else in it, so the cast holds. A null icon hides the glyph.
    static_cast<VehicleGlyph *>(m_vehicle)->setIcon(
        track.vehicle ? deliveryVehicleIcon(*track.vehicle) : VornaIcon{});
    m_line->setText(m_content.line);
    m_line->setVisible(!m_content.line.isEmpty());
    m_progress->setVisible(m_content.progress.has_value());
    if (m_content.progress)
        m_progress->setFraction(*m_content.progress);
    // Unlike the glyph beside the headline, the progress marker needs an icon even when the
    // vehicle is unknown, and falls back to the motorcycle.
    m_progress->setIcon(deliveryVehicleIcon(track.vehicle.value_or(DeliveryVehicle::motorcycle)));
    m_stale->setVisible(m_content.staleMinutes.has_value());
    if (m_content.staleMinutes) {
        // setArgs() takes a whole new set, so the icon is carried over from the current one.
        m_stale->setArgs({.icon = m_stale->args().icon,
                          .label = l10n::trackLastSeen(this, *m_content.staleMinutes)});
    }
    m_reconnecting->setVisible(m_content.reconnecting);
    m_reconnecting->setArgs(
        {.icon = m_reconnecting->args().icon, .label = l10n::trackReconnecting(this)});
    m_note->setText(l10n::trackApproxNote(this));
    m_note->setVisible(m_content.estimateNote);
    setAccessibleName(m_content.line.isEmpty() ? m_content.headline
                                               : m_content.headline + u". " + m_content.line);
    // A live region: screen readers hear the new headline.
    if (before != m_content) {
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void EtaHeader::fitHeadline()
{
    const int room = m_headline->width();
    // Without a width there is nothing to fit to; the resize that gives the headline its room
    // calls this again.
    if (room <= 0)
        return;
    const qreal scale = textScale();
    const QFontMetricsF metrics(xlSemibold(QColor()).font(scale));
    // A little room to spare: the text's own layout rounds its line.
    const qreal needed = metrics.horizontalAdvance(m_content.headline) * kEtaHeaderFitSlack;
    // With scale 1 and 200 px of room, a need of 312 gives about 0.64, while a need of 500 gives
    // 0.4 and is raised to 0.5. The lower limit is a share of the current text scale, so at scale
    // 2 the headline does not go below 1.
    const qreal fitted = needed > room ? scale * room / needed : scale;
    m_headline->setTextScale(std::max(fitted, kEtaHeaderMinScale * scale));
}

bool EtaHeader::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_headline && event->type() == QEvent::Resize)
        fitHeadline();
    return KitWidget::eventFilter(watched, event);
}

void EtaHeader::appearanceChanged()
{
    // A new text scale can change the width the headline needs without resizing it, so the event
    // filter alone would miss it.
    KitWidget::appearanceChanged();
    fitHeadline();
}

void EtaHeader::changeEvent(QEvent *event)
{
    // The texts are stored already translated, so they are worked out again from m_state.
    if (event->type() == QEvent::LanguageChange)
        present();
    KitWidget::changeEvent(event);
}

}  // namespace vorna
