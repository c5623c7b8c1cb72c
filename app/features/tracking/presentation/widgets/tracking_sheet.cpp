/*
 * A sheet that opens and closes between the fractions in kSnaps and holds a scrolling list. Drags
 * reach it from SheetColumn through dragStart, dragMove and dragEnd, and the wheel through an
 * event filter on the list's viewport. Both end in setExtent, either directly or step by step
 * through the m_snap animation, and setExtent emits extentChanged. The extent is a share of the
 * parent's height; the code here reports it and doesn't set the sheet's own geometry.
 */
#include "tracking_sheet.h"

#include "core/theme/elevation.h"
#include "core/theme/kit_metrics.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

constexpr qreal kSheetRadius = 20;
constexpr int kSheetHandleWidth = 36;
constexpr int kSheetHandleHeight = 4;
constexpr int kSheetHandleBox = 20;
constexpr qreal kSheetDragSlop = 4;
constexpr int kSheetSnapMs = 220;

// The list's background: presses that no control takes start a drag of the sheet.
class SheetColumn final : public QWidget
{
public:
    explicit SheetColumn(TrackingSheet &sheet)
        : m_sheet(sheet)
    {}

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        // Global coordinates, because the sheet may move under the pointer during the drag and
        // local ones would move with it.
        m_sheet.dragStart(event->globalPosition().y());
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_sheet.dragMove(event->globalPosition().y());
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_sheet.dragEnd();
        event->accept();
    }

private:
    TrackingSheet &m_sheet;
};

class SheetHandle final : public KitWidget
{
public:
    SheetHandle() { setFixedHeight(kSheetHandleBox); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme().borderStrong);
        const QRectF bar((width() - kSheetHandleWidth) / 2.0, (height() - kSheetHandleHeight) / 2.0,
                         kSheetHandleWidth, kSheetHandleHeight);
        painter.drawRoundedRect(bar, 2, 2);
    }
};

}  // namespace

TrackingSheet::TrackingSheet(QWidget *parent)
    : KitWidget(parent)
    , m_list(new QScrollArea)
    , m_column(nullptr)
{
    setObjectName(QStringLiteral("tracking-sheet"));
    auto *content = new SheetColumn(*this);
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(Spacing::s16, 0, Spacing::s16, Spacing::s16);
    m_column->setSpacing(Spacing::s12);
    m_column->addWidget(new SheetHandle);
    m_list->setWidget(content);
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->viewport()->setAutoFillBackground(false);
    // Has to come after setWidget, which turns the fill on for the widget it takes; otherwise the
    // list would cover the surface painted by the sheet.
    content->setAutoFillBackground(false);
    // The filter sees the wheel before the list scrolls, so the sheet can take the event for
    // itself.
    m_list->viewport()->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    // Keeps the list below the shadow and 10 px into the rounded top.
    layout->setContentsMargins(0, kShadow + int(kSheetRadius / 2), 0, 0);
    layout->addWidget(m_list);

    m_snap.setParent(this);
    m_snap.setDuration(kSheetSnapMs);
    m_snap.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_snap, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setExtent(value.toDouble()); });
}

// Halfway between two snaps the earlier one in kSnaps wins, since min_element returns the first of
// equals. Other methods here rely on kSnaps being in ascending order.
double TrackingSheet::nearestSnap(double extent)
{
    return *std::min_element(kSnaps.begin(), kSnaps.end(), [extent](double a, double b) {
        return std::abs(a - extent) < std::abs(b - extent);
    });
}

void TrackingSheet::setExtent(double extent)
{
    const double held = std::clamp(extent, kSnaps.front(), kSnaps.back());
    // An unchanged extent emits nothing, so pulling on at a limit stays silent.
    if (held == m_extent)
        return;
    m_extent = held;
    Q_EMIT extentChanged(m_extent);
}

void TrackingSheet::snapTo(double extent)
{
    m_snap.stop();
    if (reducedMotion()) {
        setExtent(extent);
        return;
    }
    m_snap.setStartValue(m_extent);
    // Clamped here as well as in setExtent because eventFilter reads this end value back as the
    // place the sheet is heading for.
    m_snap.setEndValue(std::clamp(extent, kSnaps.front(), kSnaps.back()));
    m_snap.start();
}

double TrackingSheet::hostHeight() const
{
    return parentWidget() ? parentWidget()->height() : height();
}

void TrackingSheet::dragStart(qreal globalY)
{
    // Catches a moving sheet where it is, so m_pressExtent below is the extent on screen.
    m_snap.stop();
    m_pressed = true;
    m_dragging = false;
    m_pressY = globalY;
    m_pressExtent = m_extent;
}

void TrackingSheet::dragMove(qreal globalY)
{
    if (!m_pressed)
        return;
    const qreal moved = globalY - m_pressY;
    // Up to 4 px of movement still counts as a plain press. Once a drag has begun, coming back
    // within that distance doesn't end it.
    if (!m_dragging && std::abs(moved) <= kSheetDragSlop)
        return;
    m_dragging = true;
    const double host = std::max(1.0, hostHeight());
    // Measured from the press, not from the last move, so the sheet stays with the pointer after
    // being held at a limit. Global y falls upwards: 200 px up in a host of 800 adds 0.25.
    setExtent(m_pressExtent - moved / host);
}

void TrackingSheet::dragEnd()
{
    if (m_dragging)
        snapTo(nearestSnap(m_extent));
    m_pressed = false;
    m_dragging = false;
}

bool TrackingSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent *>(event)->angleDelta().y();
        // During a snap the next step counts from its end, so quick wheel notches go on to further
        // snaps instead of choosing the same one again.
        const double target =
            m_snap.state() == QAbstractAnimation::Running ? m_snap.endValue().toDouble() : m_extent;
        if (delta < 0 && target < kSnaps.back()) {
            // Towards the user: the list would move up, so the sheet opens first.
            snapTo(*std::upper_bound(kSnaps.begin(), kSnaps.end(), target + 1e-9));
            // Taking the event keeps the list from scrolling in the same notch.
            return true;
        }
        // The sheet closes a step only when the list is at its top; further down, the wheel
        // scrolls the list back first.
        if (delta > 0 && m_list->verticalScrollBar()->value() == 0 && target > kSnaps.front()) {
            auto below = std::lower_bound(kSnaps.begin(), kSnaps.end(), target - 1e-9);
            // lower_bound finds the snap the sheet is at or the next one above, so the one before
            // it is the next step down.
            snapTo(*std::prev(below));
            return true;
        }
    }
    return KitWidget::eventFilter(watched, event);
}

void TrackingSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The shadow fades in above the rounded top.
    QLinearGradient shadow(0, 0, 0, kShadow + kSheetRadius);
    shadow.setColorAt(0, Elevation::shadow(0));
    shadow.setColorAt(1, Elevation::shadow(Elevation::sheet));
    painter.setBrush(shadow);
    painter.drawRoundedRect(QRectF(0, kShadow / 2.0, width(), kShadow / 2.0 + 2 * kSheetRadius),
                            kSheetRadius, kSheetRadius);
    QPainterPath surface;
    // The two shapes overlap in a 20 px band. With the default odd-even rule that band would be
    // left unpainted.
    surface.setFillRule(Qt::WindingFill);
    surface.addRoundedRect(QRectF(0, kShadow, width(), 2 * kSheetRadius), kSheetRadius,
                           kSheetRadius);
    // Starts one radius down and covers the lower corners of the rounded shape, so only the top of
    // the sheet looks round.
    surface.addRect(QRectF(0, kShadow + kSheetRadius, width(), height() - kShadow - kSheetRadius));
    painter.setBrush(theme().surface);
    painter.drawPath(surface);
}

}  // namespace vorna
