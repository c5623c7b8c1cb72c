/*
 * Builds a pressable row of icon, texts and chevron, and paints its own card background instead of
 * standing on a HomeCardSurface, so that the pressable area and the card are the same widget. The
 * tap callback goes straight to KitPressable. The tile starts without texts, and its owner
 * supplies them through setTexts(), again after a language change, since nothing here listens for
 * one.
 */
#include "home_nav_tile.h"

#include "home_card_surface.h"

#include "core/frame/kit_glyph.h"
#include "core/text/cus_text_style.h"
#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr qreal kHomeTileRadius = 8;

}  // namespace

HomeNavTile::HomeNavTile(VornaIcon icon, std::function<void()> onTap, QWidget *parent)
    : KitPressable(std::move(onTap), parent)
    , m_title(new KitText({.style = [](const VornaTheme &t) { return mdSemibold(t.textPrimary); }}))
    , m_subtitle(new KitText({.style = [](const VornaTheme &t) { return smRegular(t.textSecondary); }}))
{
    m_title->setAccessiblePart(true);
    m_subtitle->setAccessiblePart(true);
    auto *row = new QHBoxLayout(this);
    const int padding = homeCardPadding(parent);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(12);
    row->addWidget(new KitGlyph(std::move(icon), 24, ColorRole::primaryOnSurface), 0,
                   Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    row->addLayout(texts, 1);
    row->addWidget(new KitGlyph({QStringLiteral("chevron_right")}, 24, ColorRole::textMuted), 0,
                   Qt::AlignVCenter);
    // Hidden until setTexts() brings a subtitle, so the layout reserves no second line for it.
    m_subtitle->hide();
}

void HomeNavTile::setTexts(const QString &title, const QString &subtitle)
{
    m_title->setText(title);
    m_subtitle->setText(subtitle);
    // An empty subtitle also hides a line shown earlier, and the title is then centred alone
    // beside the icons.
    m_subtitle->setVisible(!subtitle.isEmpty());
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
}

void HomeNavTile::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &theme = VornaTheme::of(this);
    // Half of the 1 px pen stays inside the widget on each side, so the border is not cut at the
    // edges.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(theme.border, 1));
    painter.setBrush(theme.surface);
    painter.drawRoundedRect(box, kHomeTileRadius, kHomeTileRadius);
    // Drawn last, on the same box and radius, so the surface fill does not cover it.
    paintFocusRing(painter, box, kHomeTileRadius);
}

}  // namespace vorna
