#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

namespace vorna {

// Where the ring and the card of a tour step go in a window of size screen with the safe
// insets given (top and bottom), around the target's rectangle.
struct CoachTourPlacement final
{
    static constexpr qreal kRingGrow = 5;
    static constexpr qreal kCardWidth = 260;
    static constexpr qreal kCardMargin = 12;
    static constexpr qreal kCardGap = 14;
    // Room below the ring under which the card goes above it.
    static constexpr qreal kRoomBelow = 152;
    static constexpr qreal kCardAboveOffset = 146;

    QRectF ring;
    qreal cardLeft = 0;
    qreal cardWidth = 0;
    // The card hangs from cardTop, or stands on cardBottom when that is set.
    qreal cardTop = 0;
    bool anchoredAtBottom = false;
    qreal cardBottom = 0;
    qreal cardMaxHeight = 0;

    // stacked: text scaled above two times. cardHeight, when known, is the card's height with
    // its texts whole: a card that would scroll below the target goes above it where there
    // is more room.
    static CoachTourPlacement place(QSizeF screen, QRectF target, bool stacked,
                                    QMarginsF insets = {}, qreal cardHeight = 0);
    // The card's rectangle for a card that would like height.
    QRectF card(qreal height) const;
};

}  // namespace vorna
