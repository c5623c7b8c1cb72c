/*
 * Paints a rounded row with an icon, a wrapping title and a chevron, and works out its height from
 * the wrapped title. Measuring and painting rely on the same padding, icon size and font, so a
 * layout change in one has to be made in the other.
 */
#include "agent_home_tile.h"

#include "core/widget/kit/kit_ink.h"

#include <QPainter>

namespace vorna {

namespace {

constexpr int kHomeTilePadX = 16;
constexpr int kHomeTilePadY = 14;
constexpr int kHomeTileIcon = 24;
constexpr int kHomeTileGap = 12;
constexpr qreal kHomeTileRadius = 14;

}  // namespace

AgentHomeTile::AgentHomeTile(VornaIcon icon, QString title, bool strong,
                             std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_icon(std::move(icon))
    , m_title(std::move(title))
    , m_strong(strong)
{
    setAccessibleName(m_title);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void AgentHomeTile::setIcon(VornaIcon icon)
{
    m_icon = std::move(icon);
    // The icon's box has a fixed size, so a repaint is enough.
    update();
}

void AgentHomeTile::setTitle(const QString &title)
{
    m_title = title;
    setAccessibleName(title);
    // A longer title may wrap to more lines, so the layout has to ask for the height again.
    updateGeometry();
    update();
}

TextStyle AgentHomeTile::titleStyle() const
{
    return mdSemibold(ink());
}

QColor AgentHomeTile::fill() const
{
    return m_strong ? theme().primary : theme().accentTint;
}

QColor AgentHomeTile::ink() const
{
    return m_strong ? KitInk::accentOnBrand(theme()) : theme().onAccentTint;
}

int AgentHomeTile::heightForWidth(int width) const
{
    // At width 360 this leaves 360 - 32 - 72 = 256 for the title; the floor of 1 keeps a very
    // narrow tile from measuring against a zero or negative width.
    const int textWidth = qMax(1, width - 2 * kHomeTilePadX - 2 * (kHomeTileIcon + kHomeTileGap));
    const QFontMetrics metrics(fontOf(titleStyle()));
    const QRect box =
        metrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, m_title);
    // A title 20 high gives 24 + 28 = 52, the icon being taller; one 48 high gives 76.
    return qMax(kHomeTileIcon, box.height()) + 2 * kHomeTilePadY;
}

QSize AgentHomeTile::sizeHint() const
{
    const int w = width() > 0 ? width() : 360;
    return {w, heightForWidth(w)};
}

void AgentHomeTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    painter.drawRoundedRect(box, kHomeTileRadius, kHomeTileRadius);
    paintFocusRing(painter, box, kHomeTileRadius);
    const qreal midY = box.height() / 2;
    paintVornaIcon(painter,
                   QRectF(kHomeTilePadX, midY - kHomeTileIcon / 2.0, kHomeTileIcon, kHomeTileIcon),
                   m_icon, kHomeTileIcon, ink());
    const qreal chevronX = box.width() - kHomeTilePadX - kHomeTileIcon;
    paintVornaIcon(painter,
                   QRectF(chevronX, midY - kHomeTileIcon / 2.0, kHomeTileIcon, kHomeTileIcon),
                   {QStringLiteral("chevron_right")}, kHomeTileIcon, ink());
    // At width 360 the title runs from 52 to 308, the same 256 that heightForWidth measures with.
    const qreal textX = kHomeTilePadX + kHomeTileIcon + kHomeTileGap;
    painter.setFont(fontOf(titleStyle()));
    painter.setPen(ink());
    painter.drawText(QRectF(textX, kHomeTilePadY, chevronX - kHomeTileGap - textX,
                            box.height() - 2 * kHomeTilePadY),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_title);
}

}  // namespace vorna
