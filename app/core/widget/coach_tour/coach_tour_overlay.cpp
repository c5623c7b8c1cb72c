/*
 * Runs the tour as a cycle over the steps: measure finds the target and scrolls it into view,
 * place fits the card beside it, and next moves on and queues another measure. A missing target is
 * first sought by scrolling and then waited for, until the attempts run out and next is called.
 * m_targetRect ties the parts together: it is empty while no target is ringed, and placing,
 * remeasuring and painting then do nothing. The tour ends through onFinish, while covering by a
 * page or sheet is reported through the callback given to watchCovering.
 */
#include "coach_tour_overlay.h"

#include "coach_tour_card.h"
#include "coach_tour_placement.h"

#include "core/bloc/media_settings.h"
#include "core/navigation/vorna_navigator.h"
#include "core/theme/elevation.h"
#include "core/theme/vorna_colors.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_pressable.h"
#include "core/widget/sheets/vorna_sheet.h"

#include <QAbstractScrollArea>
#include <QChildEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace vorna {

namespace {

constexpr qreal kTourRingWidth = 2;
constexpr qreal kTourRingRadius = 12;
constexpr qreal kTourRingGlow = 3;
constexpr qreal kTourRingGlowOpacity = 0.28;
constexpr qreal kTourRevealStep = 0.8;
constexpr qreal kTourCardShadowDrop = 10;
constexpr int kTourCardShadowLayers = 6;

// The scroll area that encloses widget, nearest first.
QAbstractScrollArea *enclosingScrollArea(const QWidget *widget)
{
    // Starts at the parent, so a caller can pass an area it already has and get the next one
    // outward.
    for (QWidget *w = widget ? widget->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
            return area;
    }
    return nullptr;
}

// Scrolls every enclosing scroll area so that target sits in the middle of its viewport.
void revealInMiddle(QWidget *target)
{
    // Goes from the inside out, so each outer area sees the target where the inner scrolling has
    // left it.
    for (QAbstractScrollArea *area = enclosingScrollArea(target); area;
         area = enclosingScrollArea(area)) {
        QWidget *viewport = area->viewport();
        const QRect inViewport(target->mapTo(viewport, QPoint(0, 0)), target->size());
        QScrollBar *bar = area->verticalScrollBar();
        // A target centred at 520 in a viewport 400 high gives a shift of 320, taking a bar at 100
        // to 420 if its range reaches that far.
        const int shift = inViewport.center().y() - viewport->height() / 2;
        bar->setValue(std::clamp(bar->value() + shift, bar->minimum(), bar->maximum()));
        QScrollBar *across = area->horizontalScrollBar();
        const int sideways = inViewport.center().x() - viewport->width() / 2;
        across->setValue(
            std::clamp(across->value() + sideways, across->minimum(), across->maximum()));
    }
}

}  // namespace

CoachTourOverlay::CoachTourOverlay(Args args, QWidget *window)
    : QWidget(window)
    , m_args(std::move(args))
{
    setObjectName(QStringLiteral("coachTourOverlay"));
    setFocusPolicy(Qt::StrongFocus);
    // Not announced itself; the card's texts and buttons are.
    setAccessibleName(QString());
    m_card = new CoachTourCard(
        {.onClose = [this] { m_args.onFinish(); }, .onNext = [this] { next(); }}, this);
    m_card->hide();
    setGeometry(window->rect());
    window->installEventFilter(this);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    // Deferred because measuring can end in onFinish, and showCoachTour stores the overlay for
    // that callback only after this constructor returns.
    QTimer::singleShot(0, this, [this] { measure(); });
}

CoachTourOverlay::~CoachTourOverlay()
{
    // The retry timer belongs to the Clock and captures this, so it must not outlive the overlay.
    cancelRetry();
}

void CoachTourOverlay::watchCovering(QWidget *context, std::function<void()> onCovered)
{
    m_onCovered = std::move(onCovered);
    // Each enclosing navigator, with the page of it that holds context.
    QWidget *inner = context;
    while (VornaNavigator *navigator = VornaNavigator::of(inner)) {
        QWidget *page = inner;
        // Climbs to the navigator's direct child, which is what currentPage() is compared with.
        while (page && page->parentWidget() != navigator)
            page = page->parentWidget();
        if (!page)
            break;
        // The page may be deleted before the signal comes; the guarded pointer is then null
        // instead of dangling.
        QPointer<QWidget> watched = page;
        connect(navigator, &VornaNavigator::changed, this, [this, navigator, watched] {
            if (navigator->currentPage() != watched && m_onCovered)
                m_onCovered();
        });
        // Continues above this navigator, so a page pushed in an outer one is noticed too.
        inner = navigator->parentWidget();
        if (!inner)
            break;
    }
}

void CoachTourOverlay::cancelRetry()
{
    if (m_retry != 0) {
        Clock::current().cancelTimer(m_retry);
        m_retry = 0;
    }
}

void CoachTourOverlay::next()
{
    // A wait left over from this step would otherwise measure the following one a second time.
    cancelRetry();
    if (m_index + 1 >= int(m_args.steps.size())) {
        m_args.onFinish();
        return;
    }
    ++m_index;
    // Also makes remeasureTarget ignore the old target, whose event filter stays installed until
    // the next one is found.
    m_targetRect.reset();
    m_attempts = 0;
    m_wrappedToTop = false;
    m_card->hide();
    // Hiding the card takes the focus off its button; the overlay takes it back so that keys keep
    // stopping here.
    setFocus(Qt::OtherFocusReason);
    update();
    QTimer::singleShot(0, this, [this] { measure(); });
}

void CoachTourOverlay::retryLater()
{
    ++m_attempts;
    // Calls 1 to 20 each wait 100 ms and the 21st gives up, about two seconds in all.
    if (m_attempts > kMaxAttempts) {
        next();
        return;
    }
    m_retry = Clock::current().startTimer(std::chrono::milliseconds(kRetryMs), [this] {
        // The timer has fired, so its id is dropped before measure, which may store a new one.
        m_retry = 0;
        measure();
    });
}

void CoachTourOverlay::measure()
{
    if (m_index >= int(m_args.steps.size()))
        return;
    const CoachTourStep &step = m_args.steps[m_index];
    QWidget *target = step.target ? step.target() : nullptr;
    if (!target && scrollTowardUnbuiltTarget()) {
        // Going through the event loop gives the list a chance to build what the scroll uncovered.
        QTimer::singleShot(0, this, [this] { measure(); });
        return;
    }
    if (!target || !target->isVisible()) {
        retryLater();
        return;
    }
    m_attempts = 0;
    revealInMiddle(target);
    // Scrolling may rebuild what it moves: a target taken away on the way is skipped.
    target = step.target ? step.target() : nullptr;
    if (!target || !target->isVisible() || !parentWidget()) {
        next();
        return;
    }
    // The previous target is released first; its later destruction or movement must not disturb
    // the new ring.
    disconnect(m_targetGone);
    if (m_target)
        m_target->removeEventFilter(this);
    m_target = target;
    // The ring follows the target when its page lays it out again.
    target->installEventFilter(this);
    // Measures the same step again, as the page may have built the target anew; if it has not, the
    // search and the waits run their course and the step is passed over.
    m_targetGone = connect(target, &QObject::destroyed, this, [this] {
        m_targetRect.reset();
        m_card->hide();
        update();
        QTimer::singleShot(0, this, [this] { measure(); });
    });
    m_targetRect = QRectF(QRect(target->mapTo(parentWidget(), QPoint(0, 0)), target->size()));
    place();
}

bool CoachTourOverlay::scrollTowardUnbuiltTarget()
{
    // Looked up once and kept across steps; if the bar is destroyed the guarded pointer turns null
    // and the search runs again.
    if (!m_scrollBar) {
        for (const CoachTourStep &step : m_args.steps) {
            QWidget *built = step.target ? step.target() : nullptr;
            if (!built)
                continue;
            if (QAbstractScrollArea *area = enclosingScrollArea(built)) {
                m_scrollBar = area->verticalScrollBar();
                break;
            }
        }
    }
    if (!m_scrollBar)
        return false;
    QScrollBar *bar = m_scrollBar;
    if (bar->maximum() <= bar->minimum() && bar->pageStep() <= 0)
        return false;
    // The scan runs from the current position to the end and then once more from the top.
    // m_wrappedToTop stops it at the second arrival, so an unbuildable target cannot scroll
    // forever.
    if (bar->value() >= bar->maximum()) {
        if (m_wrappedToTop)
            return false;
        m_wrappedToTop = true;
        bar->setValue(bar->minimum());
        return true;
    }
    // A page step of 500 moves 400, so successive views overlap by a fifth. The minimum of 1 keeps
    // the scan moving when the page step is tiny.
    const int jump = std::max(1, int(bar->pageStep() * kTourRevealStep));
    bar->setValue(std::min(bar->maximum(), bar->value() + jump));
    return true;
}

QRectF CoachTourOverlay::ringRect() const
{
    if (!m_targetRect)
        return {};
    // The ring does not depend on the stacked choice, so any value serves here.
    return CoachTourPlacement::place(size(), *m_targetRect, false).ring;
}

void CoachTourOverlay::place()
{
    if (!m_targetRect)
        return;
    const int count = int(m_args.steps.size());
    const CoachTourStep &step = m_args.steps[m_index];
    m_card->showStep(m_index, count, step.title, step.body, m_args.nextLabel, m_args.doneLabel,
                     m_args.closeLabel);
    const bool stacked = useStackedLayout(this);
    // Height depends on width and the side depends on height, so this takes two passes: get the
    // width, lay the card out unlimited to learn its whole height, then place it again with that
    // height and lay it out within the space allowed.
    const qreal width = CoachTourPlacement::place(size(), *m_targetRect, stacked).cardWidth;
    const int whole = m_card->layoutFor(int(width), QWIDGETSIZE_MAX);
    const CoachTourPlacement placement =
        CoachTourPlacement::place(size(), *m_targetRect, stacked, {}, whole);
    const int height = m_card->layoutFor(int(placement.cardWidth), int(placement.cardMaxHeight));
    const QRectF card = placement.card(height);
    m_card->move(card.topLeft().toPoint());
    // A new step, whose card is still hidden, puts the focus on its button. A card already showing
    // keeps it where the user moved it, for instance on the close control.
    const bool focusWasHere = hasFocus() || !m_card->isVisible();
    m_card->show();
    m_card->raise();
    if (focusWasHere)
        m_card->nextButton()->setFocus(Qt::OtherFocusReason);
    update();
}

// Rereads the geometry without searching or scrolling, so following a moving target does not set
// off further scrolling.
void CoachTourOverlay::remeasureTarget()
{
    if (!m_target || !m_targetRect || !parentWidget())
        return;
    m_targetRect = QRectF(QRect(m_target->mapTo(parentWidget(), QPoint(0, 0)), m_target->size()));
    place();
}

void CoachTourOverlay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    remeasureTarget();
}

bool CoachTourOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        // Queued so that the target is read after the page's current layout pass, not in the
        // middle of it.
        QMetaObject::invokeMethod(this, &CoachTourOverlay::remeasureTarget, Qt::QueuedConnection);
        return false;
    }
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            // Leads to resizeEvent, which measures the target again.
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::ChildPolished) {
            // A sheet over the page covers the tour.
            QObject *child = static_cast<QChildEvent *>(event)->child();
            // By the time a child is polished its constructor has run, so the cast can recognise a
            // sheet; at ChildAdded it could still be a bare QObject.
            if (qobject_cast<VornaSheet *>(child) && m_onCovered)
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        if (m_onCovered)
                            m_onCovered();
                    },
                    Qt::QueuedConnection);
        }
    }
    return false;
}

bool CoachTourOverlay::focusNextPrevChild(bool next)
{
    // Reporting the key as handled keeps the focus from moving to the page underneath.
    if (!m_card->isVisible())
        return true;
    QWidget *close = m_card->closeButton();
    QWidget *button = m_card->nextButton();
    // With two controls, forward and backward lead to the same one; direction matters just for the
    // focus reason.
    QWidget *target = focusWidget() == button ? close : button;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool CoachTourOverlay::event(QEvent *event)
{
    // The barrier: clicks, wheels and keys that the card does not take stop here.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // QWidget::event turns these keys into focusNextPrevChild, so they must not be
            // swallowed below.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
                return QWidget::event(event);
        }
        event->accept();
        return true;
    default:
        return QWidget::event(event);
    }
}

void CoachTourOverlay::paintEvent(QPaintEvent *)
{
    if (!m_targetRect || !m_card->isVisible())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = VornaTheme::of(this).accent;
    const QRectF ring = ringRect();
    painter.setBrush(Qt::NoBrush);
    // The pen is centred on the outline: 8 pixels of glow under a 2-pixel line leave 3 showing on
    // either side.
    painter.setPen(
        QPen(withOpacity(accent, kTourRingGlowOpacity), kTourRingWidth + 2 * kTourRingGlow));
    painter.drawRoundedRect(ring, kTourRingRadius, kTourRingRadius);
    painter.setPen(QPen(accent, kTourRingWidth));
    painter.drawRoundedRect(ring, kTourRingRadius, kTourRingRadius);

    // The card's shadow, 10 pixels down, softened over a few layers.
    const QRectF card = QRectF(m_card->geometry()).translated(0, kTourCardShadowDrop);
    painter.setPen(Qt::NoPen);
    // Spreads run from 12 down to 2. The translucent layers overlap, so the shadow is darkest next
    // to the card and fades outward.
    for (int layer = kTourCardShadowLayers; layer > 0; --layer) {
        const qreal spread = layer * 2.0;
        painter.setBrush(Elevation::shadow(Elevation::overlay / (kTourCardShadowLayers + 1)));
        painter.drawRoundedRect(card.adjusted(-spread, -spread, spread, spread), 12 + spread,
                                12 + spread);
    }
}

}  // namespace vorna
