/*
 * Works out where the ring and the card go, from sizes alone and without touching a widget. place
 * picks a side of the target and yields either a top edge or a bottom edge plus a height limit;
 * card then turns these and the laid-out height into a rectangle.
 */
#include "coach_tour_placement.h"

#include <algorithm>

namespace vorna {

CoachTourPlacement CoachTourPlacement::place(QSizeF screen, QRectF target, bool stacked,
                                             QMarginsF insets, qreal cardHeight)
{
    CoachTourPlacement p;
    const qreal ws = screen.width();
    const qreal hs = screen.height();
    const QRectF r = target.adjusted(-kRingGrow, -kRingGrow, kRingGrow, kRingGrow);
    p.ring = r;
    const qreal widest = std::max<qreal>(0, ws - 2 * kCardMargin);
    p.cardWidth = stacked ? widest : std::min(kCardWidth, widest);
    // A window too narrow for the card's width gets a card of its width less the margins,
    // so the clamp below never has an empty range.
    p.cardLeft = std::clamp(r.center().x() - p.cardWidth / 2, kCardMargin,
                            std::max(kCardMargin, ws - kCardMargin - p.cardWidth));
    const qreal below = hs - insets.bottom() - kCardMargin - r.bottom() - kCardGap;
    const qreal above = r.top() - kCardGap - insets.top() - kCardMargin;
    if (!stacked) {
        const bool roomBelow = hs - r.bottom() > kRoomBelow;
        // Goes above only if the whole card does not fit below and there is more space above.
        if (roomBelow && cardHeight > below && above > below) {
            p.anchoredAtBottom = true;
            p.cardBottom = r.top() - kCardGap;
            p.cardMaxHeight = above;
            return p;
        }
        p.cardTop =
            roomBelow
                ? r.bottom() + kCardGap
                : std::clamp(r.top() - kCardAboveOffset, kCardMargin, std::max(kCardMargin, hs));
        p.cardMaxHeight = std::max<qreal>(0, hs - insets.bottom() - kCardMargin - p.cardTop);
        return p;
    }
    const qreal third = 0.35 * hs;
    // In a window 800 high the threshold is 280. Space of 300 below and 200 above puts the card
    // below, the reverse puts it above, and 200 on both sides pins it to the bottom edge with at
    // most 400.
    if (below >= above && below >= third) {
        p.cardTop = r.bottom() + kCardGap;
        p.cardMaxHeight = below;
    } else if (above >= third) {
        p.anchoredAtBottom = true;
        p.cardBottom = r.top() - kCardGap;
        p.cardMaxHeight = above;
    } else {
        p.anchoredAtBottom = true;
        p.cardBottom = hs - insets.bottom() - kCardMargin;
        p.cardMaxHeight = hs / 2;
    }
    return p;
}

QRectF CoachTourPlacement::card(qreal height) const
{
    const qreal h = std::clamp<qreal>(height, 0, std::max<qreal>(0, cardMaxHeight));
    // A bottom-anchored card grows upward: with cardBottom 500, a height of 180 starts at 320.
    const qreal top = anchoredAtBottom ? cardBottom - h : cardTop;
    return {cardLeft, top, cardWidth, h};
}

}  // namespace vorna
