/*
 * Paints a tab by hand and works out its height from how its label wraps. readTextKeys() keeps
 * m_label in step with the text key and asks for a new layout when it changes, while setSelected()
 * only repaints. labelStyle() is shared by measuring and painting, so both use the same font.
 */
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
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Fills m_label at once, so that the tab has a text to measure before its first layout.
    readTextKeys();
}

void CustomersTabButton::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    // A repaint is enough: both states use the same font and differ in colour and underline, so
    // the size stays the same.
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
    // The accent is adjusted against surfaceMuted to stay readable, and the underline is painted
    // in the same colour.
    return mdSemibold(m_selected
                          ? readableOn(colors.accent, colors.surfaceMuted, colors.textContrast)
                          : colors.textSecondary);
}

int CustomersTabButton::heightForWidth(int width) const
{
    // The width is kept at 1 or more, for a tab narrower than its own padding of 24.
    const QFontMetrics metrics(fontOf(labelStyle()));
    const QRect text =
        metrics.boundingRect(QRect(0, 0, std::max(1, width - 2 * kTabPaddingAcross), 10000),
                             Qt::AlignHCenter | Qt::TextWordWrap, m_label);
    // Rounds up to whole lines and stops at two. With a line spacing of 20, one line needs 20 + 6
    // + 16 = 42 and gets the minimum of 44; two lines get 62.
    const int lines =
        std::clamp((text.height() + metrics.lineSpacing() - 1) / metrics.lineSpacing(), 1, 2);
    return std::max(kTabStripHeight, lines * metrics.lineSpacing() + 2 * kTabUnderline + 16);
}

QSize CustomersTabButton::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(labelStyle()));
    const int width = qCeil(metrics.horizontalAdvance(m_label)) + 2 * kTabPaddingAcross;
    return {width, heightForWidth(width)};
}

QSize CustomersTabButton::minimumSizeHint() const
{
    // Leaves out the label's width, so that a layout may squeeze the tab and let the label wrap.
    return {2 * kTabPaddingAcross, kTabStripHeight};
}

void CustomersTabButton::paintEvent(QPaintEvent *)
{
    const TextStyle style = labelStyle();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(fontOf(style));
    painter.setPen(style.color);
    const QRect text = rect().adjusted(kTabPaddingAcross, 0, -kTabPaddingAcross, -kTabUnderline);
    painter.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, m_label);
    if (m_selected)
        painter.fillRect(QRect(0, height() - kTabUnderline, width(), kTabUnderline), style.color);
    paintFocusRing(painter, QRectF(rect()).adjusted(2, 2, -2, -2), 8);
}

}  // namespace vorna
