/*
 * Stacks an upper-case caption over a rounded panel that holds the given tiles in order. The
 * shadow belongs to the section and not to the panel: paintEvent() draws it around the panel's
 * current geometry, and the children are painted on top of it.
 */
#include "vorna_grouped_section.h"

#include "core/theme/kit_metrics.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/kit/rounded_panel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

VornaGroupedSection::VornaGroupedSection(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_tiles(std::move(args.tiles))
{
    auto *layout = new QVBoxLayout(this);
    // Painting is clipped to the widget, so these margins are the room the shadow has at the sides
    // and below.
    layout->setContentsMargins(st::groupedSection.shadowSide, 0, st::groupedSection.shadowSide,
                               st::groupedSection.shadowBottom);
    layout->setSpacing(0);
    m_caption = new KitText({.text = args.title.toUpper(),
                             .style =
                                 [](const VornaTheme &t) {
                                     TextStyle style = xsSemibold(t.textMuted);
                                     style.size = 11;
                                     // A ratio: at size 11 it comes to 16.
                                     style.height = 16.0 / 11.0;
                                     return style;
                                 },
                             .letterSpacing = 0.7},
                            this);
    layout->addWidget(m_caption);
    layout->addSpacing(st::groupedSection.captionGap);
    // The rows round their own highlight at the card's ends.
    m_card = new RoundedPanel({.radius = st::groupedSection.radius,
                               .fill = [](const VornaTheme &theme) { return theme.surface; }},
                              this);
    auto *cardLayout = new QVBoxLayout(m_card);
    cardLayout->setContentsMargins(0, 0, 0, 0);
    cardLayout->setSpacing(0);
    // Adding a tile to the layout makes the card its parent, so the tiles are deleted with the
    // section; m_tiles only lists them.
    for (QWidget *tile : std::as_const(m_tiles))
        cardLayout->addWidget(tile);
    layout->addWidget(m_card);
    layout->addStretch(1);  // more height than the rows need stays below the card
    // Maximum makes the size hint the upper limit in a parent layout.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void VornaGroupedSection::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintCardShadow(painter, QRectF(m_card->geometry()), st::groupedSection.radius);
}

QString VornaGroupedSection::caption() const
{
    return m_caption->text();
}

}  // namespace vorna
