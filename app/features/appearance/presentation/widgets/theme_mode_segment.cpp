/*
 * Shows one theme-mode option whose text follows the language and whose look follows the
 * selection. Reading the key stores the label, and the size hint, the accessible name and the
 * painting all work from that stored text. labelStyle gives measuring and painting the same font,
 * so the hint fits what is drawn.
 */
#include "theme_mode_segment.h"

#include "core/widget/kit/kit_ink.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kSegmentMinHeight = 40;
constexpr qreal kSegmentRadius = 10;

}  // namespace

ThemeModeSegment::ThemeModeSegment(TextKey label, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_key(std::move(label))
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A virtual call in a constructor runs this class's own version, which is the one wanted here:
    // the label is there before the first size hint.
    readTextKeys();
}

void ThemeModeSegment::readTextKeys()
{
    const std::optional<QString> label = m_key.read(this);
    // No text leaves the old label standing, and an unchanged one skips the new layout.
    if (!label || *label == m_label)
        return;
    m_label = *label;
    setAccessibleName(m_label);
    // The width hint depends on the label, so the layout has to ask again.
    updateGeometry();
    update();
}

void ThemeModeSegment::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
    announceCheckedChange();
}

TextStyle ThemeModeSegment::labelStyle() const
{
    return smSemibold(m_selected ? KitInk::accentOnBrand(theme()) : theme().textSecondary);
}

QSize ThemeModeSegment::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(labelStyle()));
    // A line height of 20 gives 36, raised to 40; a line height of 30 gives 46.
    const qreal height = qMax(kSegmentMinHeight, labelStyle().lineHeight(textScale()) + 2 * 8);
    return {qCeil(metrics.horizontalAdvance(m_label)) + 16, qCeil(height)};
}

QSize ThemeModeSegment::minimumSizeHint() const
{
    // Lets the segment shrink below its label, which painting then elides, but not below its
    // height.
    return {1, sizeHint().height()};
}

void ThemeModeSegment::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    if (m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme().primary);
        painter.drawRoundedRect(box, kSegmentRadius, kSegmentRadius);
    }
    const TextStyle style = labelStyle();
    QFont font = fontOf(style);
    painter.setFont(font);
    painter.setPen(style.color);
    // Leaves 4 px on each side of the centred label; the lower bound keeps the width positive in a
    // segment of 8 px or less.
    const QString shown =
        QFontMetrics(font).elidedText(m_label, Qt::ElideRight, qMax(1, width() - 8));
    painter.drawText(box, Qt::AlignCenter, shown);
    // On the filled option the ring takes the label's colour, which reads on the fill.
    paintFocusRing(painter, box.adjusted(2, 2, -2, -2), kSegmentRadius - 2,
                   m_selected ? std::optional(style.color) : std::nullopt);
}

}  // namespace vorna
