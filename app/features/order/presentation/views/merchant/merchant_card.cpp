/*
 * Lays a rounded panel inside a slightly larger widget and paints the shadow in the margin left
 * over. Callers add their widgets to column(), which lies inside the panel.
 */
#include "merchant_card.h"

#include "core/theme/vorna_theme.h"
#include "core/widget/kit/rounded_panel.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Room for the shadow beside and below the card.
constexpr int kMerchantShadowSide = 3;
constexpr int kMerchantShadowBottom = 4;

}  // namespace

MerchantCard::MerchantCard(int padding, QWidget *parent)
    : QWidget(parent)
    , m_panel(new RoundedPanel(
          {.radius = kRadius, .fill = [](const VornaTheme &theme) { return theme.surface; }}))
{
    auto *layout = new QVBoxLayout(this);
    // No margin at the top, as the shadow needs room only at the sides and below.
    layout->setContentsMargins(kMerchantShadowSide, 0, kMerchantShadowSide, kMerchantShadowBottom);
    layout->addWidget(m_panel);
    m_column = new QVBoxLayout(m_panel);
    m_column->setContentsMargins(padding, padding, padding, padding);
    m_column->setSpacing(0);
}

void MerchantCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Painted by the parent, so the panel covers the shadow's middle.
    paintCardShadow(painter, QRectF(m_panel->geometry()), kRadius);
}

}  // namespace vorna
