/*
 * Draws a loader of six dots with a wave of brightness running through them. A looping animation
 * moves m_phase from 0 to 1 and asks for repaints, and paint() turns shape, size and phase into
 * dots. syncMotion() decides whether the animation runs; showing, appearance changes and
 * setMotionReduced() go through it, while hiding stops the animation directly.
 */
#include "dot_loader.h"

#include "core/theme/vorna_colors.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace vorna {

DotLoader::DotLoader(DotLoaderShape shape, qreal size, std::optional<ColorRole> color,
                     QWidget *parent)
    : KitWidget(parent)
    , m_shape(shape)
    , m_size(size)
    , m_color(color)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A member is destroyed before the QObject base deletes its children, so this parent does not
    // delete it a second time.
    m_animation.setParent(this);  // found with the widget's children
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(kPeriodMs);
    m_animation.setLoopCount(-1);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_phase = v.toReal();
        update();
    });
}

std::vector<QPointF> DotLoader::dotCentres(DotLoaderShape shape, qreal size)
{
    std::vector<QPointF> centres;
    if (shape == DotLoaderShape::hexagon) {
        const qreal radius = size * 0.38;
        for (int i = 0; i < 6; ++i) {
            // Starts at the top and goes clockwise by 60 degrees a dot, since y grows downwards.
            const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 3;
            centres.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
        }
        return centres;
    }
    // Rows of 1, 2 and 3 dots along a right angle: the lower-left half of a square grid.
    const qreal step = size * 0.34;
    // For size 100 the step is 34, and the last row lies at (-34, 34), (0, 34) and (34, 34).
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column <= row; ++column)
            centres.emplace_back((column - 1) * step, (row - 1) * step);
    }
    return centres;
}

void DotLoader::paint(QPainter &painter, const QRectF &box, DotLoaderShape shape, qreal size,
                      const QColor &color, qreal phase)
{
    const std::vector<QPointF> centres = dotCentres(shape, size);
    const qreal radius = size * (shape == DotLoaderShape::hexagon ? 0.1 : 0.09);
    const int count = int(centres.size());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Each dot is brightest when the wave passes it and fades to 30 % behind.
        qreal behind = phase - qreal(i) / count;
        // Wraps the distance into 0 to 1. At phase 0.1 the dot with i = 3 has -0.4, which becomes
        // 0.6 and gives the opacity 0.3 + 0.7 * 0.4 = 0.58.
        behind -= std::floor(behind);
        painter.setBrush(withOpacity(color, 0.3 + 0.7 * (1 - behind)));
        painter.drawEllipse(box.center() + centres[size_t(i)], radius, radius);
    }
    painter.restore();
}

void DotLoader::setMotionReduced(bool reduced)
{
    setReducedMotion(reduced);
    syncMotion();
}

void DotLoader::syncMotion()
{
    if (reducedMotion()) {
        m_animation.stop();
        // Phase 0 gives a still picture with the first dot brightest.
        m_phase = 0;
        update();
    } else if (isVisible() && m_animation.state() != QAbstractAnimation::Running) {
        m_animation.start();
    }
}

QSize DotLoader::sizeHint() const
{
    // Rounded up so that a fractional size still fits: 24.5 asks for 25 px.
    const int side = int(std::ceil(m_size));
    return {side, side};
}

void DotLoader::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    syncMotion();
}

void DotLoader::appearanceChanged()
{
    syncMotion();
    KitWidget::appearanceChanged();
}

void DotLoader::hideEvent(QHideEvent *event)
{
    KitWidget::hideEvent(event);
    m_animation.stop();
}

void DotLoader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect(), m_shape, m_size,
          m_color ? resolveColor(*m_color, theme()) : theme().accent, m_phase);
}

}  // namespace vorna
