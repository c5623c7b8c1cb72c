/*
 * Draws a pressable row with a name on the left and a customer count on the right, outlined and
 * tinted while chosen. Pressing only runs the handler given to the base; the chosen state comes
 * from outside through setChosen(). The count is formatted anew for each measuring and painting,
 * so a change of language needs no stored text replaced, just a new size and a repaint.
 */
#include "merchant_row.h"

#include "core/format/format_to_locale.h"
#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kMerchantRowPadding = 12;
constexpr int kMerchantRowMinHeight = 44;
constexpr qreal kMerchantRowRadius = 10;
constexpr qreal kMerchantRowTint = 0.12;

}  // namespace

MerchantRow::MerchantRow(QString name, qint64 customers, std::function<void()> onTap,
                         QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_name(std::move(name))
    , m_customers(customers)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(m_name);
}

void MerchantRow::setChosen(bool chosen)
{
    // Repeating the current state neither repaints nor announces anything.
    if (m_chosen == chosen)
        return;
    m_chosen = chosen;
    announceCheckedChange();
    update();
}

QString MerchantRow::countText() const
{
    return formatNumberBasedOnLocale(this, m_customers);
}

void MerchantRow::readTextKeys()
{
    updateGeometry();
    update();
}

void MerchantRow::appearanceChanged()
{
    updateGeometry();
    update();
}

QSize MerchantRow::sizeHint() const
{
    const QFontMetricsF name(fontOf(mdMedium(theme().textPrimary)));
    const QFontMetricsF count(fontOf(mdSemibold(theme().accent)));
    // The 16 leaves 8 above and below the taller font: 30 gives 46, while 20 stays at the minimum
    // of 44.
    const int height = qMax(kMerchantRowMinHeight, qCeil(qMax(name.height(), count.height())) + 16);
    // Three paddings: left, right and between name and count. A name of 120 and a count of 40 ask
    // for 196.
    return {qCeil(name.horizontalAdvance(m_name) + count.horizontalAdvance(countText())) +
                3 * kMerchantRowPadding,
            height};
}

QSize MerchantRow::minimumSizeHint() const
{
    // The name may shrink to nothing because painting elides it, so just the paddings are
    // demanded; the height is not given up.
    return {3 * kMerchantRowPadding, sizeHint().height()};
}

void MerchantRow::paintEvent(QPaintEvent *)
{
    const VornaTheme &look = theme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // The tint is blended into a solid colour, as border, count and name are all checked for
    // contrast against it.
    const QColor ground =
        m_chosen ? composeOver(withOpacity(look.primary, kMerchantRowTint), look.surface) : look.surface;
    painter.setBrush(ground);
    painter.setPen(m_chosen ? QPen(readableOn(look.primary, ground, look.markContrast), 2)
                            : QPen(look.border, 1));
    painter.drawRoundedRect(box, kMerchantRowRadius, kMerchantRowRadius);
    const QString count = countText();
    const QFont countFont = fontOf(mdSemibold(look.accent));
    const qreal countWidth = QFontMetricsF(countFont).horizontalAdvance(count);
    const QRectF inner = box.adjusted(kMerchantRowPadding, 0, -kMerchantRowPadding, 0);
    painter.setFont(countFont);
    painter.setPen(readableOn(look.accent, ground, look.textContrast));
    painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, count);
    const QFont nameFont = fontOf(mdMedium(look.textPrimary));
    painter.setFont(nameFont);
    painter.setPen(readableOn(look.textPrimary, ground, look.textContrast));
    // What the count leaves over: a row 300 wide has an inner width of 275, and a count of 40
    // leaves 275 - 40 - 12 = 223.
    const qreal nameWidth = qMax<qreal>(0, inner.width() - countWidth - kMerchantRowPadding);
    painter.drawText(QRectF(inner.left(), inner.top(), nameWidth, inner.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetricsF(nameFont).elidedText(m_name, Qt::ElideRight, nameWidth));
    paintFocusRing(painter, box, kMerchantRowRadius);
}

}  // namespace vorna
