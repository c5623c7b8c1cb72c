/*
 * Draws a selectable header tab and keeps its label in step with the language. The text is read
 * from its key into m_text, which sizing, painting and the accessible name all share, so
 * readTextKeys() must run before any of them is right. Pressing only runs the handler given to the
 * base; the selection changes solely through setSelected(), so the owner has to move it from tab
 * to tab.
 */
#include "loyalty_tab.h"

#include "core/text/cus_text_style.h"
#include "core/theme/readable_color.h"
#include "core/theme/vorna_colors.h"

#include <QPainter>
#include <QtMath>

namespace vorna {

namespace {

constexpr int kLoyaltyTabPadding = 14;
constexpr int kLoyaltyTabUnderline = 3;
constexpr int kLoyaltyTabHeight = 40;
constexpr qreal kLoyaltyTabIdleOpacity = 0.72;

}  // namespace

LoyaltyTab::LoyaltyTab(TextKey label, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_label(std::move(label))
{
    setFocusPolicy(Qt::StrongFocus);
    // Gives the tab its text and accessible name from the start, before any change of language.
    readTextKeys();
}

void LoyaltyTab::setSelected(bool selected)
{
    // Setting the same state again must not announce a change to assistive tools.
    if (m_selected == selected)
        return;
    m_selected = selected;
    announceCheckedChange();
    update();
}

void LoyaltyTab::readTextKeys()
{
    m_text = m_label.read(this).value_or(QString());
    setAccessibleName(m_text);
    updateGeometry();
    update();
}

void LoyaltyTab::appearanceChanged()
{
    updateGeometry();
    update();
}

QSize LoyaltyTab::sizeHint() const
{
    const QFontMetricsF metrics(fontOf(smSemibold(theme().accent)));
    // Text height plus 14, but at least 40: a font 20 high stays at 40, one 30 high gives 44.
    const int height = qMax(kLoyaltyTabHeight, qCeil(metrics.height()) + 2 * kLoyaltyTabUnderline + 8);
    return {qCeil(metrics.horizontalAdvance(m_text)) + 2 * kLoyaltyTabPadding, height};
}

void LoyaltyTab::paintEvent(QPaintEvent *)
{
    const VornaTheme &look = theme();
    // The header's own text colour, as its title is drawn.
    const QColor ink = readableOn(look.accent, look.primary, look.textContrast);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The faded ink is blended into a solid colour first, so that the contrast check below judges
    // the colour as it is seen.
    const QColor label = m_selected ? ink : composeOver(withOpacity(ink, kLoyaltyTabIdleOpacity), look.primary);
    painter.setFont(fontOf(smSemibold(label)));
    painter.setPen(readableOn(label, look.primary, look.textContrast));
    // The underline's room is left free on idle tabs too, so the label does not jump when
    // selected.
    painter.drawText(rect().adjusted(kLoyaltyTabPadding, 0, -kLoyaltyTabPadding, -kLoyaltyTabUnderline),
                     Qt::AlignCenter | Qt::TextSingleLine, m_text);
    if (m_selected)
        painter.fillRect(QRect(0, height() - kLoyaltyTabUnderline, width(), kLoyaltyTabUnderline), ink);
    paintFocusRing(painter, QRectF(rect()).adjusted(1, 1, -1, -1), 6, ink);
}

}  // namespace vorna
