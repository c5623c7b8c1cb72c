/*
 * Paints a button with an optional icon before a label that may wrap, and works out the height
 * that label needs. labelStyle(), iconSide() and contentWidth() feed both the size hints and
 * paintEvent(), so measuring and drawing use the same font and icon size. setArgs() replaces the
 * whole description and asks for a new layout and a repaint; colours are resolved from the theme
 * whenever they are needed, not stored.
 */
#include "icon_label_button.h"

#include "core/theme/readable_color.h"
#include "core/widget/kit/height_follows_width.h"
#include "core/widget/kit/kit_ink.h"

#include <QPainter>
#include <QResizeEvent>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kIconButtonPaddingAcross = 20;
constexpr int kIconButtonPaddingDown = 8;
constexpr qreal kIconButtonIcon = 20;
constexpr qreal kIconButtonIconGap = 8;
constexpr qreal kIconButtonOutline = 1.5;

}  // namespace

IconLabelButton::IconLabelButton(Args args, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
    // Fixed vertically, the button gets the height of its sizeHint(), which is why that hint has
    // to follow the width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setArgs(std::move(args));
}

void IconLabelButton::setArgs(Args args)
{
    m_args = std::move(args);
    setAccessibleName(m_args.label);
    updateGeometry();
    update();
}

QColor IconLabelButton::fillColor() const
{
    return m_args.outlined ? QColor(Qt::transparent) : resolveColor(m_args.color, theme());
}

QColor IconLabelButton::labelColor() const
{
    const QColor base = resolveColor(m_args.color, theme());
    // Outlined, the label stands on the surface below and is adjusted to contrast with it; filled,
    // it is chosen to read on the button's own colour.
    if (m_args.outlined)
        return KitInk::onSurfaces(theme(), base, theme().textContrast);
    return labelOn(base, theme().onAccent);
}

TextStyle IconLabelButton::labelStyle() const
{
    TextStyle style = mdSemibold(labelColor());
    style.height = 1.3;
    return style;
}

qreal IconLabelButton::iconSide() const
{
    // Zero stands for no icon, and contentWidth() and paintEvent() test it to leave out the gap as
    // well.
    return m_args.icon.isNull() ? 0 : kIconButtonIcon * textScale();
}

qreal IconLabelButton::contentWidth() const
{
    const qreal icon = iconSide();
    return QFontMetricsF(fontOf(labelStyle())).horizontalAdvance(m_args.label) +
           (icon > 0 ? icon + kIconButtonIconGap : 0);
}

int IconLabelButton::heightForWidth(int width) const
{
    const qreal room = qMax<qreal>(1, width - 2 * kIconButtonPaddingAcross - iconSide());
    const QFontMetricsF metrics(fontOf(labelStyle()));
    // The line count is the one-line advance divided by the room, rounded up: without an icon,
    // width 200 leaves 160, and a label of 330 gives 3 lines. At a line height of 20 that is 60 +
    // 16 = 76, which exceeds a minHeight of 50.
    const qreal lines = qMax<qreal>(1, qCeil(metrics.horizontalAdvance(m_args.label) / room));
    const qreal text = lines * labelStyle().lineHeight(textScale());
    return qMax(m_args.minHeight, qCeil(text + 2 * kIconButtonPaddingDown));
}

QSize IconLabelButton::sizeHint() const
{
    const int natural = qCeil(contentWidth()) + 2 * kIconButtonPaddingAcross;
    // Fixed vertically: the layout takes the height at the width it gave.
    return {natural, heightForWidth(hintWidth(*this, natural))};
}

void IconLabelButton::resizeEvent(QResizeEvent *event)
{
    KitPressable::resizeEvent(event);
    // A new width can change the number of lines, and with it the height.
    refitHeight(*this, *event);
}

QSize IconLabelButton::minimumSizeHint() const
{
    // The label is left out on purpose of this minimum, so a layout may squeeze the button and let
    // the text wrap.
    return {qCeil(iconSide()) + 2 * kIconButtonPaddingAcross, m_args.minHeight};
}

void IconLabelButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the box is inset by half the outline, 0.75, to keep the
    // stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(kIconButtonOutline / 2, kIconButtonOutline / 2,
                                               -kIconButtonOutline / 2, -kIconButtonOutline / 2);
    const qreal radius = m_args.radius.value_or(box.height() / 2);
    const QColor base = resolveColor(m_args.color, theme());
    // The outline is held to the mark contrast, while the label in labelColor() is held to the
    // text contrast.
    if (m_args.outlined)
        painter.setPen(
            QPen(KitInk::onSurfaces(theme(), base, theme().markContrast), kIconButtonOutline));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(fillColor());
    painter.drawRoundedRect(box, radius, radius);

    const TextStyle style = labelStyle();
    const QFont font = fontOf(style);
    const qreal icon = iconSide();
    const qreal available = width() - 2 * kIconButtonPaddingAcross;
    // Content wider than the padded area is capped, so the start never moves left of the padding:
    // in a width of 300, content of 120 starts at 90, and content of 400 is capped to 260 and
    // starts at 20.
    const qreal total = qMin(contentWidth(), available);
    qreal left = (width() - total) / 2;
    if (icon > 0) {
        paintVornaIcon(painter, QRectF(left, (height() - icon) / 2, icon, icon), m_args.icon, icon,
                       style.color);
        left += icon + kIconButtonIconGap;
    }
    painter.setFont(font);
    painter.setPen(style.color);
    // left is already past the icon here, so the label wraps in what remains up to the right
    // padding.
    const qreal labelRoom = qMax<qreal>(1, width() - kIconButtonPaddingAcross - left);
    painter.drawText(QRectF(left, 0, labelRoom, height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_args.label);
    // On the fill the ring takes the label's colour, which reads on it.
    paintFocusRing(painter, QRectF(rect()).adjusted(3, 3, -3, -3), qMax<qreal>(0, radius - 3),
                   m_args.outlined ? std::nullopt : std::optional<QColor>(style.color));
}

}  // namespace vorna
