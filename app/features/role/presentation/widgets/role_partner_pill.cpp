/*
 * Measures and paints a pill with an icon at each end and a label that may wrap between them. The
 * size hints, the height and the painting all use labelStyle(), iconSide() and textRoom(), so the
 * space measured is the space drawn in. A new label or scale asks for both a new layout and a
 * repaint.
 */
#include "role_partner_pill.h"

#include "core/theme/color_math.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"
#include "core/widget/kit/vorna_icon.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr qreal kPartnerPillIcon = 18;
constexpr qreal kPartnerPillGap = 6;
constexpr qreal kPartnerPillAcross = 12;
constexpr qreal kPartnerPillDown = 7;

}  // namespace

RolePartnerPill::RolePartnerPill(QString label, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    setLabel(label);
}

void RolePartnerPill::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    updateGeometry();
    update();
}

void RolePartnerPill::setPageScale(qreal scale)
{
    m_scale = scale;
    updateGeometry();
    update();
}

QColor RolePartnerPill::fill() const
{
    return lerpColor(theme().primary, VornaColors::black, 0.25);
}

TextStyle RolePartnerPill::labelStyle() const
{
    TextStyle style = smSemibold(readableOn(theme().accent, fill(), theme().textContrast));
    style.size = 13 * m_scale;
    style.height = 1.3;
    return style;
}

qreal RolePartnerPill::iconSide() const
{
    // The icons grow with the text scale as well as the page scale, so they keep pace with the
    // label.
    return kPartnerPillIcon * m_scale * textScale();
}

qreal RolePartnerPill::textRoom(int width) const
{
    // Both icons and their gaps are reserved: at scales of 1, a pill 200 wide leaves 200 - 24 - 48
    // = 128 for the label.
    return qMax<qreal>(1, width - 2 * kPartnerPillAcross * m_scale -
                              2 * (iconSide() + kPartnerPillGap));
}

QSize RolePartnerPill::sizeHint() const
{
    const qreal text = QFontMetricsF(fontOf(labelStyle())).horizontalAdvance(m_label);
    // The extra 1 is slack against rounding, which could otherwise wrap a label that just fits. A
    // text of 100 at scales of 1 gives 173, and textRoom(173) is 101.
    const int width =
        qCeil(2 * kPartnerPillAcross * m_scale + 2 * (iconSide() + kPartnerPillGap) + text + 1);
    return {width, heightForWidth(width)};
}

QSize RolePartnerPill::minimumSizeHint() const
{
    // Leaves room for about eight average characters; a longer label wraps and the height grows to
    // match.
    const int width = qCeil(2 * kPartnerPillAcross * m_scale + 2 * (iconSide() + kPartnerPillGap) +
                            QFontMetricsF(fontOf(labelStyle())).averageCharWidth() * 8);
    return {width, heightForWidth(width)};
}

int RolePartnerPill::heightForWidth(int width) const
{
    const QFontMetricsF metrics(fontOf(labelStyle()));
    const QRectF text =
        metrics.boundingRect(QRectF(0, 0, textRoom(width), 10000), Qt::TextWordWrap, m_label);
    // Only the line count is taken from the font's measure; the height then comes from the style's
    // own line height. A text 36 high with a spacing of 18 counts as 2 lines, and an empty label
    // still counts as 1.
    const qreal lines = qMax<qreal>(1, qRound(text.height() / metrics.lineSpacing()));
    const qreal height = qMax(iconSide(), lines * labelStyle().lineHeight(textScale()));
    return qCeil(height + 2 * kPartnerPillDown * m_scale);
}

void RolePartnerPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    // At scale 1 a pill 30 high has fully round ends of radius 15, while one 50 high stops at 18.
    const qreal radius = qMin<qreal>(height() / 2.0, 18 * m_scale);
    painter.drawRoundedRect(QRectF(rect()), radius, radius);

    const TextStyle style = labelStyle();
    const qreal icon = iconSide();
    qreal x = kPartnerPillAcross * m_scale;
    const qreal iconTop = (height() - icon) / 2;
    paintVornaIcon(painter, QRectF(x, iconTop, icon, icon), VornaIcon{QStringLiteral("handshake")},
                   icon, style.color);
    x += icon + kPartnerPillGap;
    painter.setFont(fontOf(style));
    painter.setPen(style.color);
    painter.drawText(QRectF(x, 0, textRoom(width()), height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_label);
    paintVornaIcon(painter,
                   QRectF(width() - kPartnerPillAcross * m_scale - icon, iconTop, icon, icon),
                   VornaIcon{QStringLiteral("arrow_forward")}, icon, style.color);
    paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), radius - 2, style.color);
}

}  // namespace vorna
