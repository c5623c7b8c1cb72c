/*
 * Polls the connectivity check while the widget is visible and turns the answers into banner,
 * loader and callback changes. showEvent() launches check(), which passes its answer to
 * setOnline() and then schedules the next check; hideEvent() breaks the cycle. The banner is not
 * in the layout: placeBanner() computes its place from m_slide while that runs and from m_online
 * at rest.
 */
#include "connectivity_wrapper.h"

#include "offline_snack.h"

#include "core/bloc/media_settings.h"
#include "core/illustration/igniting_flame.h"
#include "core/bloc/owner.h"
#include "core/utils/connectivity_check.h"

#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kConnectivityBannerMargin = 12;
constexpr int kConnectivityLoader = 32;

}  // namespace

ConnectivityWrapper::ConnectivityWrapper(QWidget *child, std::function<void(bool)> onChange,
                                         QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_banner(new OfflineSnack(this))
    , m_onChange(std::move(onChange))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_child);
    m_banner->hide();
    m_slide.setStartValue(0.0);
    m_slide.setEndValue(1.0);
    m_slide.setDuration(kSlideMs);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this] { placeBanner(); });
    // Sliding in ends with the banner left visible, sliding out with it hidden.
    connect(&m_slide, &QVariantAnimation::finished, this, [this] {
        m_banner->setVisible(!m_online);
        placeBanner();
    });
}

ConnectivityWrapper::ConnectivityWrapper(PageOptions options, QWidget *child, QWidget *parent)
    : ConnectivityWrapper(
          child,
          [onReconnect = std::move(options.onReconnect)](bool online) {
              if (online && onReconnect)
                  onReconnect();
          },
          parent)
{
    if (!options.loaderUntilAnswered)
        return;
    m_loader = new QWidget;
    auto *centre = new QVBoxLayout(m_loader);
    centre->addWidget(new IgnitingFlame(kConnectivityLoader), 0, Qt::AlignCenter);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_loader, 1);
    m_child->hide();
}

ConnectivityWrapper::~ConnectivityWrapper()
{
    Clock::current().cancelTimer(m_timer);
}

void ConnectivityWrapper::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_timer)
        launch(check());
}

void ConnectivityWrapper::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    Clock::current().cancelTimer(m_timer);
    m_timer = 0;
}

void ConnectivityWrapper::scheduleCheck(std::chrono::milliseconds delay)
{
    // At most one check is scheduled: a new delay replaces the pending one.
    Clock::current().cancelTimer(m_timer);
    m_timer = Clock::current().startTimer(delay, [this] {
        m_timer = 0;
        launch(check());
    });
}

QCoro::Task<void> ConnectivityWrapper::check()
{
    const Owner owner(this);
    const bool online = co_await owner.call(checkConnectivity());
    setOnline(online);
    // The widget may have been hidden while the answer was awaited; then the next show starts the
    // cycle again.
    if (isVisible())
        scheduleCheck(kCheckPeriod);
}

void ConnectivityWrapper::setOnline(bool online)
{
    const bool changed = m_answered && online != m_online;
    // The first answer goes on even when it equals the assumed online state, because the loader
    // must go and answered() must be sent. It does not count as a change for m_onChange.
    const bool first = !m_answered;
    m_answered = true;
    if (online == m_online && !first)
        return;
    m_online = online;
    if (first && m_loader) {
        m_loader->hide();
        m_child->show();
    }
    m_slide.stop();
    // A first answer of online has no banner to slide away, so the final state is set at once.
    if (MediaSettings::of(this).disableAnimations || (first && online)) {
        m_banner->setVisible(!online);
        placeBanner();
    } else {
        m_banner->show();
        m_banner->raise();
        // Backward runs from 1 to 0, so one animation serves both ways.
        m_slide.setDirection(online ? QAbstractAnimation::Backward : QAbstractAnimation::Forward);
        m_slide.start();
    }
    Q_EMIT answered(online);
    if (changed && m_onChange)
        m_onChange(online);
}

void ConnectivityWrapper::placeBanner()
{
    const int width = qMax(0, this->width() - 2 * kConnectivityBannerMargin);
    const int height = m_banner->heightForWidth(width);
    qreal shown = m_online ? 0.0 : 1.0;
    if (m_slide.state() == QAbstractAnimation::Running)
        shown = m_slide.currentValue().toReal();
    // With a banner 48 px high, shown = 1 puts its top 60 px above the lower edge, leaving 12 px
    // free below; shown = 0 puts it just past the edge.
    const int top = this->height() - qRound(shown * (height + kConnectivityBannerMargin));
    m_banner->setGeometry(kConnectivityBannerMargin, top, width, height);
    m_banner->raise();
}

void ConnectivityWrapper::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeBanner();
}

}  // namespace vorna
