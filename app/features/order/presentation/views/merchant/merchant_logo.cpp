/*
 * Shows a dealer's logo, or a storefront icon when there is none, on a tinted circle that floats
 * gently up and down. A looping animation runs from 0 to 1, riseAt turns its progress into a
 * height, and place moves the child and asks for a repaint of the circle. syncMotion decides
 * whether the animation runs, and is called when the widget is shown or its appearance changes.
 */
#include "merchant_logo.h"

#include "core/frame/image_builder.h"
#include "core/frame/kit_glyph.h"
#include "core/theme/kit_metrics.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace vorna {

namespace {

const VornaIcon kMerchantStorefront{.name = QStringLiteral("storefront")};

// The storefront icon centred in the logo's circle (a glyph draws at its own size).
QWidget *storefrontGlyph()
{
    auto *holder = new QWidget;
    holder->setFixedSize(MerchantLogo::kSide, MerchantLogo::kSide);
    auto *centre = new QVBoxLayout(holder);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(
        new KitGlyph(kMerchantStorefront, MerchantLogo::kSide / 2, ColorRole::primaryOnSurface), 0,
        Qt::AlignCenter);
    return holder;
}

}  // namespace

MerchantLogo::MerchantLogo(const std::optional<QString> &logoUrl, QWidget *parent)
    : KitWidget(parent)
{
    setFixedSize(sizeHint());
    // Only one of m_image and m_fallback is ever set, and place depends on it. An image that fails
    // to load shows its own storefront glyph as the error widget.
    if (logoUrl && !logoUrl->isEmpty()) {
        m_image = new ImageBuilder({.url = *logoUrl,
                                    .width = kSide,
                                    .height = kSide,
                                    .fit = ImageFit::cover,
                                    .borderRadius = kSide / 2.0,
                                    .errorWidget = storefrontGlyph()},
                                   this);
        m_image->setFixedSize(kSide, kSide);
    } else {
        m_fallback = storefrontGlyph();
        m_fallback->setParent(this);
    }
    m_cycle.setStartValue(0.0);
    m_cycle.setEndValue(1.0);
    m_cycle.setDuration(kCycleMs);
    // A loop count of -1 repeats until stop is called.
    m_cycle.setLoopCount(-1);
    connect(&m_cycle, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_rise = riseAt(value.toReal());
        place();
    });
    place();
}

qreal MerchantLogo::riseAt(qreal t)
{
    QEasingCurve easeInOut(QEasingCurve::BezierSpline);
    easeInOut.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    // The inner term goes up and back down: 0 at t = 0, 1 at 0.5 and 0 again at 1, so the end of a
    // cycle meets the next start without a jump. At t = 0.25 it is 0.5, which the symmetric curve
    // leaves at 0.5, half of kRise.
    return kRise * easeInOut.valueForProgress(1 - std::abs(2 * t - 1));
}

void MerchantLogo::syncMotion()
{
    if (reducedMotion() || !isVisible()) {
        // Stopping alone would freeze the logo in mid-air, so it is also put back to its resting
        // height.
        m_cycle.stop();
        m_rise = 0;
        place();
        return;
    }
    if (m_cycle.state() != QAbstractAnimation::Running)
        m_cycle.start();
}

void MerchantLogo::place()
{
    QWidget *shown = m_image ? static_cast<QWidget *>(m_image) : m_fallback;
    // At rest the child sits kRise below the top edge and at full rise it touches it. Widgets move
    // by whole pixels, hence the rounding.
    shown->move(0, kRise - qRound(m_rise));
    update();
}

void MerchantLogo::appearanceChanged()
{
    KitWidget::appearanceChanged();
    syncMotion();
}

void MerchantLogo::showEvent(QShowEvent *event)
{
    KitWidget::showEvent(event);
    syncMotion();
}

void MerchantLogo::hideEvent(QHideEvent *event)
{
    KitWidget::hideEvent(event);
    // No need to animate while hidden; showEvent starts it again.
    m_cycle.stop();
}

void MerchantLogo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme().primaryTint);
    // Uses the same offset as place but unrounded, so the circle can move by fractions of a pixel.
    painter.drawEllipse(QRectF(0, kRise - m_rise, kSide, kSide));
}

}  // namespace vorna
