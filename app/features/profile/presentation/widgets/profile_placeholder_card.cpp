#include "profile_placeholder_card.h"

#include <QLinearGradient>
#include <QPainter>

namespace vorna {

namespace {

constexpr int kPlaceholderHeight = 130;
constexpr qreal kPlaceholderRadius = 12;

}  // namespace

ProfilePlaceholderCard::ProfilePlaceholderCard(QWidget *parent)
    : KitWidget(parent)
{
    setFixedHeight(kPlaceholderHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ProfilePlaceholderCard::sizeHint() const
{
    // The width is only a preference, as the policy lets the block expand; the height is fixed.
    return {320, kPlaceholderHeight};
}

void ProfilePlaceholderCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VornaTheme &colors = theme();
    // Spans the current width, so the highlight stays in the middle: at x = 160 when the block is
    // 320 wide.
    QLinearGradient gradient(0, 0, width(), 0);
    gradient.setColorAt(0, colors.skeletonBase);
    gradient.setColorAt(0.5, colors.skeletonHighlight);
    gradient.setColorAt(1, colors.skeletonBase);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(rect()), kPlaceholderRadius, kPlaceholderRadius);
}

}  // namespace vorna
