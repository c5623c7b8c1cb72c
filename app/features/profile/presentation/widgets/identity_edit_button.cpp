/*
 * Draws a rounded outline with a centred label that wraps, and makes the height follow from the
 * width. Measuring and painting share textBox(), labelStyle() and the text flags, so the height
 * given to the layout matches the lines that are drawn.
 */
#include "identity_edit_button.h"

#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"

#include <QFontMetrics>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kEditPaddingX = 16;
constexpr int kEditPaddingY = 10;
constexpr int kEditMinHeight = 40;
constexpr int kEditTextFlags = Qt::AlignCenter | Qt::TextWordWrap;

}  // namespace

IdentityEditButton::IdentityEditButton(std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void IdentityEditButton::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    // sizeHint() depends on the label, so the layout has to ask again.
    updateGeometry();
    update();
}

TextStyle IdentityEditButton::labelStyle() const
{
    return smSemibold(readableOn(QColor(Qt::white), theme().primary, theme().textContrast));
}

QRect IdentityEditButton::textBox(int width, int height) const
{
    // The floor of 1 keeps the box valid when the padding eats it up: width 20 gives 20 - 32 =
    // -12, so 1.
    return QRect(kEditPaddingX, kEditPaddingY, std::max(1, width - 2 * kEditPaddingX),
                 std::max(1, height - 2 * kEditPaddingY));
}

int IdentityEditButton::heightForWidth(int width) const
{
    const QFontMetrics metrics(fontOf(labelStyle()));
    // The tall box leaves wrapped text room to grow; a text 36 high then needs 36 + 20 = 56, one
    // 18 high gets the minimum of 40.
    const QRect text = metrics.boundingRect(textBox(width, 10000), kEditTextFlags, m_label);
    return std::max(kEditMinHeight, text.height() + 2 * kEditPaddingY);
}

QSize IdentityEditButton::sizeHint() const
{
    const QFontMetrics metrics(fontOf(labelStyle()));
    const int width = metrics.horizontalAdvance(m_label) + 2 * kEditPaddingX;
    return {width, heightForWidth(width)};
}

QSize IdentityEditButton::minimumSizeHint() const
{
    // Narrow cards wrap the label instead of widening the card.
    return {2 * kEditPaddingX + 1, kEditMinHeight};
}

void IdentityEditButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const TextStyle style = labelStyle();
    // Half a pixel in, the 1-pixel outline lies wholly inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // At height 40 the box is 39 high and the radius 19.5, a full half circle; at 56 the cap of 22
    // applies.
    const qreal radius = std::min(box.height() / 2, 22.0);
    painter.setPen(QPen(style.color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, radius, radius);
    painter.setFont(fontOf(style));
    painter.drawText(textBox(width(), height()), kEditTextFlags, m_label);
    paintFocusRing(painter, box, radius, style.color);
}

}  // namespace vorna
