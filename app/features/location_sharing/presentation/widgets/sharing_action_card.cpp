/*
 * Arranges a glyph beside a column of title, body and button, and paints the rounded frame behind
 * them. The contents are fixed in the constructor; afterwards only the body's visibility changes,
 * when appearanceChanged() compares the text scale with the limit.
 */
#include "sharing_action_card.h"

#include "core/frame/kit_glyph.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/kit/kit_text.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kSharingCardPadding = 14;
constexpr int kSharingCardIcon = 24;
constexpr qreal kSharingCardRadius = 14;
// 10-point text drawn at 15 points or more leaves no room for the body.
constexpr qreal kSharingCardBodyScaleLimit = 1.5;

}  // namespace

SharingActionCard::SharingActionCard(Args args, QWidget *parent)
    : KitWidget(parent)
    , m_title(new KitText({.text = args.title,
                           .style = TextLook{TextStyleName::mdSemibold, ColorRole::textPrimary}},
                          this))
    , m_body(new KitText({.text = args.body,
                          .style = TextLook{TextStyleName::smRegular, ColorRole::textSecondary}},
                         this))
    , m_button(new CusButton({.label = args.buttonLabel,
                              .tooltip = args.buttonLabel,
                              .onPressed = std::move(args.onPressed)},
                             this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kSharingCardPadding, kSharingCardPadding, kSharingCardPadding,
                            kSharingCardPadding);
    row->setSpacing(12);
    auto *icon = new KitGlyph(args.icon, kSharingCardIcon, ColorRole::primaryOnSurface, this);
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    column->addWidget(m_title);
    column->addWidget(m_body);
    column->addSpacing(4);
    column->addWidget(m_button, 0, Qt::AlignLeft);
    // The stretch of 1 gives the column all the width the glyph leaves, so the texts use the full
    // row.
    row->addLayout(column, 1);
    // A virtual call made while the base is being constructed cannot reach this class, so the
    // body's first visibility is settled here.
    appearanceChanged();
}

void SharingActionCard::appearanceChanged()
{
    // The comparison is strict: at a scale of 1.4 the body shows, at exactly 1.5 it is hidden.
    m_body->setVisible(textScale() < kSharingCardBodyScaleLimit);
}

void SharingActionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme().border, 1));
    painter.setBrush(theme().surface);
    // A pen 1 wide is centred on its path, so the path is moved in by half a pixel. On a card 200
    // wide it runs from 0.5 to 199.5 and the stroke fills 0 to 200 without being cut at the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kSharingCardRadius,
                            kSharingCardRadius);
}

}  // namespace vorna
