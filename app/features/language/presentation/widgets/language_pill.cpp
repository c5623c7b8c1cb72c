/*
 * Measures and draws a pill-shaped choice whose label is joined by a check mark while picked. The
 * page scale and the user's text scale both enter the measuring and the drawing, and labelStyle()
 * serves both so that they agree on the font. The picked state is set from outside; a tap just
 * runs the callback handed to the base.
 */
#include "language_pill.h"

#include "core/widget/kit/kit_ink.h"

#include "core/widget/kit/vorna_icon.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kPillMinHeight = 54;
constexpr qreal kPillPaddingAcross = 16;
constexpr qreal kPillPaddingDown = 6;
constexpr qreal kPillOutline = 1.5;
constexpr qreal kPillLabelSize = 16;
constexpr qreal kPillCheckSize = 18;
constexpr qreal kPillCheckGap = 8;

}  // namespace

LanguagePill::LanguagePill(QString label, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_label(std::move(label))
{
    // The layout may stretch the width, while the height stays at that of sizeHint().
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_label);
}

void LanguagePill::setPicked(bool picked)
{
    // Without this return an unchanged choice would be announced again.
    if (picked == m_picked)
        return;
    m_picked = picked;
    update();
    // Comes after m_picked is set, because accessibleChecked() reads that field.
    announceCheckedChange();
}

void LanguagePill::setPageScale(qreal scale)
{
    m_scale = scale;
    // The height depends on the scale, so the layout has to ask for the size hint again.
    updateGeometry();
    update();
}

TextStyle LanguagePill::labelStyle() const
{
    TextStyle style = mdSemibold(m_picked ? KitInk::accentOnBrand(theme()) : theme().textPrimary);
    style.size = kPillLabelSize * m_scale;
    style.height = 1.3;
    return style;
}

QSize LanguagePill::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(labelStyle()));
    // Room for the check is counted even when not picked, so picking does not change the size
    // hint.
    const qreal check = (kPillCheckSize * m_scale + kPillCheckGap) * textScale();
    const qreal width = metrics.horizontalAdvance(m_label) + check + 2 * kPillPaddingAcross;
    const qreal height = qMax(kPillMinHeight * m_scale, labelStyle().lineHeight(textScale()) +
                                                            2 * kPillPaddingDown * m_scale);
    return {qCeil(width), qCeil(height)};
}

void LanguagePill::paintEvent(QPaintEvent *)
{
    const VornaTheme &colors = theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kPillOutline / 2, kPillOutline / 2,
                                               -kPillOutline / 2, -kPillOutline / 2);
    // Half the height as the radius makes both ends full half circles.
    const qreal radius = box.height() / 2;
    painter.setPen(QPen(colors.primaryOnSurface, kPillOutline));
    painter.setBrush(m_picked ? colors.primary : QColor(Qt::transparent));
    painter.drawRoundedRect(box, radius, radius);
    paintFocusRing(painter, QRectF(rect()).adjusted(4, 4, -4, -4), radius - 4);

    const TextStyle style = labelStyle();
    const QFont font = fontOf(style);
    const qreal checkSize = kPillCheckSize * m_scale * textScale();
    const qreal labelWidth = QFontMetricsF(font).horizontalAdvance(m_label);
    // Label and check are centred as one group. With a width of 300, a label of 60 and both scales
    // 1, the label starts at 120 unpicked, and at (300 - 86) / 2 = 107 when picked.
    const qreal total = labelWidth + (m_picked ? kPillCheckGap + checkSize : 0);
    const qreal left = (width() - total) / 2;
    painter.setFont(font);
    painter.setPen(style.color);
    painter.drawText(QRectF(left, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
                     m_label);
    if (m_picked) {
        const QRectF checkBox(left + labelWidth + kPillCheckGap, (height() - checkSize) / 2,
                              checkSize, checkSize);
        paintVornaIcon(painter, checkBox, VornaIcon{QStringLiteral("check")}, checkSize,
                       style.color);
    }
}

}  // namespace vorna
