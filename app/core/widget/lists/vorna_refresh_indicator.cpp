/*
 * Turns wheel movement past the top of a scrolling child, or F5, into a refresh and shows a flame
 * badge meanwhile. One application-wide filter passes wheel events to takeWheel, which feeds
 * pullBy; a release, by gesture end or timer, then starts refresh or cancels the pull. State
 * changes go through setStatus, which derives the badge's opacity and its two animations from the
 * status and the refreshing flag. That flag therefore has to be set before setStatus is called.
 * The refresh is a coroutine that may outlive the widget, so it waits through an Owner.
 */
#include "vorna_refresh_indicator.h"

#include "core/bloc/owner.h"
#include "core/illustration/igniting_flame.h"
#include "core/theme/vorna_colors.h"
#include "core/utils/clock.h"

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <exception>

namespace vorna {

namespace {

constexpr int kBadgeSize = 40;
constexpr int kBadgeTop = 16;
constexpr int kBadgeFlameSize = 22;
constexpr int kBadgeShadowMargin = 8;
// One notch of a wheel (120 units) pulls this far.
constexpr qreal kWheelNotchPull = 40;

// Floats over the child outside the layout and lets the mouse through. The widget is larger than
// its disc by the shadow margin on each side: 40 + 2 * 8 = 56.
class RefreshBadge final : public KitWidget
{
public:
    explicit RefreshBadge(VornaRefreshIndicator *owner)
        : KitWidget(owner)
        , m_owner(owner)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(kBadgeSize + 2 * kBadgeShadowMargin, kBadgeSize + 2 * kBadgeShadowMargin);
    }

    // A still badge (reduced motion) shows the full flame.
    qreal phase = 0.5;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const qreal opacity = m_owner->badgeOpacity();
        if (opacity <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(opacity);
        const QRectF disc(kBadgeShadowMargin, kBadgeShadowMargin, kBadgeSize, kBadgeSize);
        // The shadow: black at 12 %, 2 px down, blurred over about 6 px.
        painter.setPen(Qt::NoPen);
        // Three ellipses, 3, 2 and 1 pixels larger than the disc, each take a third of the
        // shadow's opacity; where they overlap it adds up, so the edge fades outwards. The
        // outermost reaches 3 + 2 = 5 pixels below the disc, within the margin of 8.
        for (int i = 3; i >= 1; --i) {
            painter.setBrush(withOpacity(VornaColors::black, 0.12 / 3));
            painter.drawEllipse(disc.translated(0, 2).adjusted(-i, -i, i, i));
        }
        painter.setBrush(theme().surface);
        painter.drawEllipse(disc);
        const QRectF flame(disc.center().x() - kBadgeFlameSize / 2.0,
                           disc.center().y() - kBadgeFlameSize / 2.0, kBadgeFlameSize,
                           kBadgeFlameSize);
        IgnitingFlame::paintFrame(painter, flame, phase, std::nullopt);
    }

private:
    VornaRefreshIndicator *m_owner;
};

// Hands each wheel event over a scroll area's viewport, or over an indicator's child, to the
// nearest indicator around it before the widget sees it: a touchpad's gesture stays with the
// widget it began on and never comes up to the indicator. One for the application.
class WheelRouter final : public QObject
{
public:
    using QObject::QObject;

    static void watch()
    {
        // The QPointer empties when the application deletes the router, so a later application
        // object gets a new one.
        static QPointer<WheelRouter> router;
        if (!router && QCoreApplication::instance()) {
            router = new WheelRouter(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(router);
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter on the application sees the events of its objects in general, so the cheap test
        // on the type comes first.
        if (event->type() != QEvent::Wheel || !watched->isWidgetType())
            return false;
        auto *over = static_cast<QWidget *>(watched);
        const auto *area = qobject_cast<const QAbstractScrollArea *>(over->parentWidget());
        const bool viewport = area && area->viewport() == over;
        for (QWidget *up = over->parentWidget(); up; up = up->parentWidget()) {
            // The search ends at the nearest indicator whatever it answers, so an outer one is not
            // asked. Returning true keeps the event from the widget.
            if (auto *indicator = qobject_cast<VornaRefreshIndicator *>(up)) {
                return (viewport || over == indicator->child()) &&
                       indicator->takeWheel(over, static_cast<QWheelEvent *>(event));
            }
        }
        return false;
    }
};

}  // namespace

VornaRefreshIndicator::VornaRefreshIndicator(Refresh onRefresh, QWidget *child, QWidget *parent)
    : KitWidget(parent)
    , m_onRefresh(std::move(onRefresh))
    , m_child(child)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    WheelRouter::watch();
    // Made after the child was added and then raised, so it lies over the content.
    m_badge = new RefreshBadge(this);
    m_badge->raise();

    m_fade.setParent(this);  // found with the widget's children

    m_fade.setDuration(kBadgeFadeMs);
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_badgeOpacity = v.toReal();
        m_badge->update();
    });
    m_flame.setParent(this);  // found with the widget's children
    m_flame.setStartValue(0.0);
    m_flame.setEndValue(1.0);
    m_flame.setDuration(IgnitingFlame::periodMs);
    // Loops without end; setStatus stops it once the badge is on its way out or motion is reduced.
    m_flame.setLoopCount(-1);
    connect(&m_flame, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        static_cast<RefreshBadge *>(m_badge)->phase = v.toReal();
        m_badge->update();
    });
}

VornaRefreshIndicator::~VornaRefreshIndicator()
{
    // The clock holds a callback that captures this widget.
    cancelReleaseTimer();
}

qreal VornaRefreshIndicator::badgeTargetOpacity() const
{
    // A running refresh outranks the status, so the badge stays full until refresh clears the
    // flag.
    if (m_refreshing)
        return 1;
    if (!m_status)
        return 0;
    switch (*m_status) {
    case RefreshPullStatus::drag:
        return 0.5;
    case RefreshPullStatus::armed:
    case RefreshPullStatus::snap:
    case RefreshPullStatus::refresh:
        return 1;
    case RefreshPullStatus::done:
    case RefreshPullStatus::canceled:
        return 0;
    }
    return 0;
}

void VornaRefreshIndicator::setStatus(std::optional<RefreshPullStatus> status)
{
    if (status != m_status)
        m_status = status;
    const qreal target = badgeTargetOpacity();
    // With reduced motion the opacity jumps to its target and no animation runs.
    if (reducedMotion()) {
        m_fade.stop();
        m_badgeOpacity = target;
        m_badge->update();
    } else if (m_fade.endValue().toReal() != target ||
               m_fade.state() != QAbstractAnimation::Running) {
        // The fade starts from the opacity now shown, so turning back halfway does not jump. One
        // already running to the same target is left alone; otherwise a stream of wheel events
        // would keep restarting its 150 ms.
        m_fade.stop();
        m_fade.setStartValue(m_badgeOpacity);
        m_fade.setEndValue(target);
        m_fade.start();
    }
    if (target > 0 && !reducedMotion()) {
        if (m_flame.state() != QAbstractAnimation::Running)
            m_flame.start();
    } else if (target == 0 || reducedMotion()) {
        // The flame stops as soon as the target is 0, while the badge may still be fading out; it
        // fades with the still flame of phase 0.5.
        m_flame.stop();
        static_cast<RefreshBadge *>(m_badge)->phase = 0.5;
        m_badge->update();
    }
}

void VornaRefreshIndicator::appearanceChanged()
{
    // Reduced motion may have changed: the badge stands still or burns again.
    setStatus(m_status);
    KitWidget::appearanceChanged();
}

QCoro::Task<void> VornaRefreshIndicator::refresh()
{
    if (m_refreshing)
        co_return;
    const Owner owner(this);
    // Set before the first wait, so a second call made meanwhile returns at once.
    m_refreshing = true;
    setStatus(RefreshPullStatus::refresh);
    std::exception_ptr failure;
    try {
        co_await owner.call(m_onRefresh());
    } catch (const OwnerGone &) {
        // The widget is gone here, so the coroutine has to leave before the lines below touch its
        // members.
        throw;
    } catch (...) {
        // Kept until the state is reset; thrown from here, it would leave the indicator refreshing
        // for good.
        failure = std::current_exception();
    }
    m_refreshing = false;
    m_pull = 0;
    setStatus(RefreshPullStatus::done);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> VornaRefreshIndicator::refreshFromGesture()
{
    // The gesture has no caller to hand a failure to: the screen's holder reports it.
    try {
        auto task = refresh();
        co_await task;
    } catch (...) {
    }
}

bool VornaRefreshIndicator::atTop(const QWidget *over) const
{
    // Scroll areas nest: a list at its top inside a page scrolled down by 30 is not at the top,
    // and the page may still scroll.
    for (const QWidget *widget = over; widget && widget != this; widget = widget->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(widget);
        if (area && area->verticalScrollBar()->value() > area->verticalScrollBar()->minimum())
            return false;
    }
    return true;
}

void VornaRefreshIndicator::pullBy(qreal delta)
{
    if (m_refreshing)
        return;
    // Stops at 0: a pull of 30 moved by -40 is cancelled, with no debt for the next pull to make
    // up.
    m_pull = qMax<qreal>(0, m_pull + delta);
    if (m_pull <= 0) {
        cancelReleaseTimer();
        setStatus(RefreshPullStatus::canceled);
        return;
    }
    setStatus(m_pull >= kArmDistance ? RefreshPullStatus::armed : RefreshPullStatus::drag);
    // Each movement puts off the release, so it comes 200 ms after the last one.
    restartReleaseTimer();
}

void VornaRefreshIndicator::releasePull()
{
    cancelReleaseTimer();
    if (m_refreshing || !m_status)
        return;
    if (*m_status == RefreshPullStatus::armed) {
        // refresh moves the status on from snap itself, and its m_refreshing makes further pulls
        // do nothing.
        setStatus(RefreshPullStatus::snap);
        refreshFromGesture();
    } else if (*m_status == RefreshPullStatus::drag) {
        m_pull = 0;
        setStatus(RefreshPullStatus::canceled);
    }
}

void VornaRefreshIndicator::restartReleaseTimer()
{
    cancelReleaseTimer();
    // The callback tests this before it touches the widget; m_alive ends with the widget.
    const std::weak_ptr<int> alive = m_alive;
    m_releaseTimer =
        Clock::current().startTimer(std::chrono::milliseconds(kReleaseDelayMs), [this, alive] {
            if (alive.expired())
                return;
            // The timer has fired, so its number is cleared before releasePull would cancel it.
            m_releaseTimer = 0;
            releasePull();
        });
}

void VornaRefreshIndicator::cancelReleaseTimer()
{
    if (m_releaseTimer)
        Clock::current().cancelTimer(m_releaseTimer);
    m_releaseTimer = 0;
}

bool VornaRefreshIndicator::eventFilter(QObject *watched, QEvent *event)
{
    // A key comes up to the window when nothing on the way takes it; every shown indicator
    // of the window refreshes.
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier && isVisible())
            refreshFromGesture();
        // The key is not taken, so the filters of other indicators on the same window see it too.
        return false;
    }
    return KitWidget::eventFilter(watched, event);
}

bool VornaRefreshIndicator::takeWheel(const QWidget *over, QWheelEvent *wheel)
{
    // Pixel deltas are used as they are. Otherwise a notch of 120 units gives 40 pixels, so the
    // first notch drags and the second reaches 80 and arms.
    const qreal delta = !wheel->pixelDelta().isNull()
                            ? wheel->pixelDelta().y()
                            : wheel->angleDelta().y() / 120.0 * kWheelNotchPull;
    const bool pulling = m_pull > 0;
    // A pull starts only downwards from the top, but once begun it takes both directions: from 80,
    // one notch back leaves 40 and disarms it.
    if ((delta > 0 && atTop(over)) || (pulling && delta != 0)) {
        pullBy(delta);
        if (wheel->phase() == Qt::ScrollEnd)
            releasePull();
        return true;
    }
    // A gesture may end with an event that carries no movement, and this still has to release the
    // pull. A plain mouse wheel sends no such end and relies on the timer.
    if (pulling && wheel->phase() == Qt::ScrollEnd) {
        releasePull();
        return true;
    }
    return false;
}

void VornaRefreshIndicator::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    // Shown in another window than before: a body built apart has joined its page.
    if (window() == m_window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    // The filter moves along with the indicator, so F5 in the former window no longer reaches it.
    m_window = window();
    m_window->installEventFilter(this);
}

void VornaRefreshIndicator::resizeEvent(QResizeEvent *event)
{
    KitWidget::resizeEvent(event);
    placeBadge();
}

void VornaRefreshIndicator::placeBadge()
{
    // The shadow margin is taken off so that the disc itself, not the widget, sits 16 pixels from
    // the top.
    m_badge->move((width() - m_badge->width()) / 2, kBadgeTop - kBadgeShadowMargin);
    m_badge->raise();
}

}  // namespace vorna
