/*
 * Recomputes its layout's margins from its own width, at construction and on each resize.
 */
#include "sliver_vorna_content_width.h"

#include "vorna_content_width.h"

#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vorna {

namespace {

constexpr qreal sidePadding = 14;
constexpr qreal topPadding = 14;
constexpr qreal bottomPadding = 90;

}  // namespace

SliverVornaContentWidth::SliverVornaContentWidth(QWidget *sliver, QWidget *parent)
    : QWidget(parent)
    , m_sliver(sliver)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(m_sliver);
    updatePadding();
}

QMarginsF SliverVornaContentWidth::padding(qreal crossAxisExtent)
{
    // The side padding counts within the page width: at 1240 each side gets 100 + 14, leaving 1012
    // for the content. At 1040 or less the clamp leaves just the 14.
    const qreal centring =
        std::max<qreal>(0, (crossAxisExtent - VornaContentWidth::pageMaxWidth) / 2);
    return {sidePadding + centring, topPadding, sidePadding + centring, bottomPadding};
}

void SliverVornaContentWidth::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updatePadding();
}

void SliverVornaContentWidth::updatePadding()
{
    // Whole pixels: an odd spare pixel goes to the right.
    const QMarginsF exact = padding(width());
    // Rounding in opposite directions keeps the sum: at 1041 both sides are 14.5 and become 14 and
    // 15.
    const int left = int(std::floor(exact.left()));
    const int right = int(std::ceil(exact.right()));
    layout()->setContentsMargins(left, int(exact.top()), right, int(exact.bottom()));
}

}  // namespace vorna
