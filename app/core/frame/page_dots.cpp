/*
 * Paints a centred row of rounded bars and animates the move from one current bar to the next.
 * setCurrent() remembers the old index and runs m_progress from 0 to 1; barWidth() and
 * paintEvent() derive the widths and colours from that one value.
 */
#include "page_dots.h"

#include "core/theme/color_math.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kDotSide = 8;
constexpr qreal kDotActiveWidth = 24;
constexpr qreal kDotGap = 8;

}  // namespace

PageDots::PageDots(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_args(args)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setDuration(kChangeMs);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        update();
    });
}

void PageDots::setArgs(Args args)
{
    m_args = args;
    updateGeometry();
    update();
}

void PageDots::setCurrent(int index)
{
    if (index == m_current)
        return;
    // A change still under way is cut short: the bar that was growing now counts as fully wide and
    // shrinks from there.
    m_previous = m_current;
    m_current = index;
    // start() does nothing on a running animation, and in the branch below a leftover tick would
    // overwrite the final progress.
    m_animation.stop();
    if (reducedMotion() || !isVisible()) {
        m_progress = 1;
        update();
        return;
    }
    m_progress = 0;
    m_animation.start();
}

qreal PageDots::barWidth(int index) const
{
    const qreal wide = kDotActiveWidth * m_args.scale;
    const qreal narrow = kDotSide * m_args.scale;
    // The current index is tested first because both indexes start at 0. At scale 1 and progress
    // 0.25 the current bar is 8 + 16 × 0.25 = 12 wide and the previous one 24 - 4 = 20; their sum
    // stays 32, so the row keeps its length during a change.
    if (index == m_current)
        return narrow + (wide - narrow) * m_progress;
    if (index == m_previous)
        return wide - (wide - narrow) * m_progress;
    return narrow;
}

QSize PageDots::sizeHint() const
{
    // Three bars at scale 1 take 24 + 2 × 8 + 2 × 8 = 56 by 8.
    const qreal s = m_args.scale;
    const qreal width =
        kDotActiveWidth * s + (m_args.count - 1) * kDotSide * s + (m_args.count - 1) * kDotGap * s;
    return {qCeil(width), qCeil(kDotSide * s)};
}

void PageDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QColor active = resolveColor(m_args.active, theme());
    const QColor inactive = resolveColor(m_args.inactive, theme());
    const qreal side = kDotSide * m_args.scale;
    qreal total = (m_args.count - 1) * kDotGap * m_args.scale;
    for (int index = 0; index < m_args.count; ++index)
        total += barWidth(index);
    qreal x = (width() - total) / 2;
    for (int index = 0; index < m_args.count; ++index) {
        const qreal share = index == m_current    ? m_progress
                            : index == m_previous ? 1 - m_progress
                                                  : 0;
        painter.setBrush(lerpColor(inactive, active, share));
        const qreal bar = barWidth(index);
        painter.drawRoundedRect(QRectF(x, (height() - side) / 2, bar, side), side / 2, side / 2);
        x += bar + kDotGap * m_args.scale;
    }
}

}  // namespace vorna
