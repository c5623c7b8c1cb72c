#pragma once

#include "features/order/api/order_status.h"

#include <QDateTime>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <vector>

class QWidget;

namespace vorna {

struct OrderV2Model;

// The delivery phases, in order; every status but "arrived" and "delivered" is in transit.
enum class LiveTrackPhase { transit, arrived, delivered };
LiveTrackPhase liveTrackPhaseFor(const OrderStatus &status);

// "Delivered" once delivered, "Now" on arrival; in transit the whole minutes until etaAt
// ("{n} min", "Now" when due or past), none without etaAt.
std::optional<QString> trackEtaText(const QWidget *context, LiveTrackPhase phase,
                                    const std::optional<QDateTime> &etaAt, const QDateTime &now);

// The first letters of the first two words, upper-cased; "?" for a blank name.
QString agentInitials(const QString &name);

// The goods of an order in one line: the only goods line's label and " x" and its quantity,
// or the first one's label and " +" and the number of the others; none without goods.
std::optional<QString> orderGoodsSummary(const QWidget *context, const OrderV2Model &order);

// The drawn route scene on its 300 by 190 design canvas, scaled to a drawing area.
struct TrackRouteScene final
{
    QPointF start;
    QPointF end;
    QPointF agentInTransit;
    // Grid lines every 26 pixels from 0 while below the width, and the height.
    std::vector<qreal> verticalLines{};
    std::vector<qreal> horizontalLines{};

    static TrackRouteScene forArea(const QSizeF &area);
};

}  // namespace vorna
