#include "customers_tab_button.h"

#include "core/theme/readable_color.h"
#include "core/theme/vorna_theme.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kTabStripHeight = 44;
constexpr int kTabUnderline = 3;
constexpr int kTabPaddingAcross = 12;

}  // namespace

CustomersTabButton::CustomersTabButton(TextKey label, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_key(std::move(label))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    readTextKeys();
}

void CustomersTabButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void CustomersTabButton::readTextKeys()
{
    if (const std::optional<QString> label = m_key.read(this); label && *label != m_label) {
        m_label = *label;
        setAccessibleName(m_label);
        updateGeometry();
        update();
    }
}

TextStyle CustomersTabButton::labelStyle() const
{
    // The tab not shown reads in the secondary text colour, which stays readable in every
    // palette where a faded accent does not.
    const VornaTheme &colors = theme();
    return mdSemibold(m_selected ? readableOn(colors.accent, colors.surfaceMuted)
                                 : colors.textSecondary);
}

QSize CustomersTabButton::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(labelStyle()));
    const int line = qCeil(labelStyle().lineHeight(textScale()));
    return {qCeil(metrics.horizontalAdvance(m_label)) + 2 * kTabPaddingAcross,
            std::max(kTabStripHeight, line + 2 * kTabUnderline + 8)};
}

QSize CustomersTabButton::minimumSizeHint() const
{
    return {2 * kTabPaddingAcross, sizeHint().height()};
}

void CustomersTabButton::paintEvent(QPaintEvent *)
{
    const TextStyle style = labelStyle();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fontOf(style));
    painter.setPen(style.color);
    const QRect text = rect().adjusted(kTabPaddingAcross, 0, -kTabPaddingAcross, -kTabUnderline);
    painter.drawText(
        text, Qt::AlignCenter,
        QFontMetrics(painter.font()).elidedText(m_label, Qt::ElideRight, text.width()));
    if (m_selected)
        painter.fillRect(QRect(0, height() - kTabUnderline, width(), kTabUnderline), style.color);
    paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
}

}  // namespace vorna
