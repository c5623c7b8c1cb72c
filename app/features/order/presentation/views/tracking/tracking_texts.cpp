/*
 * Holds the tracking page's decisions and texts as free functions without state: whether the live
 * map is shown, which phase an order status means, the arrival text, initials, the goods line and
 * the geometry of the drawn route. Widgets are passed only as context for localization, and the
 * current time is an argument, so results depend on the input alone.
 */
#include "tracking_texts.h"

#include "track_feed.h"

#include "features/order/api/order_texts.h"
#include "features/order/api/order_v2_model.h"

#include "l10n/l10n.h"

#include <QRegularExpression>

namespace vorna {

namespace {

constexpr qreal kTrackGridStep = 26;

}  // namespace

bool showsLiveMap(const TrackFeedSnapshot &snapshot)
{
    using State = TrackFeedSnapshot::State;
    if (snapshot.phase != TrackFeedSnapshot::Phase::loaded)
        return false;
    switch (snapshot.state) {
    case State::waiting:
    case State::live:
        return true;
    case State::ended:
        // An ended track without an end reason compares unequal here and so shows no map.
        return snapshot.endReason == QStringLiteral("delivered") && snapshot.hasPosition;
    case State::off:
    case State::idle:
        return false;
    }
    return false;
}

LiveTrackPhase liveTrackPhaseFor(const OrderStatus &status)
{
    if (status == OrderStatus::arrived)
        return LiveTrackPhase::arrived;
    if (status == OrderStatus::delivered)
        return LiveTrackPhase::delivered;
    return LiveTrackPhase::transit;
}

std::optional<QString> trackEtaText(const QWidget *context, LiveTrackPhase phase,
                                    const std::optional<QDateTime> &etaAt, const QDateTime &now)
{
    switch (phase) {
    case LiveTrackPhase::delivered:
        return l10n::statusDelivered(context);
    case LiveTrackPhase::arrived:
        return l10n::etaNow(context);
    case LiveTrackPhase::transit:
        break;
    }
    if (!etaAt)
        return std::nullopt;
    // Division drops the seconds: 150 s gives 2 minutes, while 59 s gives 0 and reads as "Now", as
    // does a time already past.
    const qint64 minutes = now.secsTo(*etaAt) / 60;
    return minutes > 0 ? l10n::etaMinutesShort(context, minutes) : l10n::etaNow(context);
}

QString agentInitials(const QString &name)
{
    const QStringList words =
        name.trimmed().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    QString initials;
    // front() needs a non-empty word, which SkipEmptyParts ensures.
    for (qsizetype index = 0; index < std::min<qsizetype>(2, words.size()); ++index)
        initials += words[index].front();
    return initials.toUpper();
}

std::optional<QString> orderGoodsSummary(const QWidget *context, const OrderV2Model &order)
{
    // Points into order.lines, which stays alive for the whole call.
    std::vector<const OrderLineModel *> goods;
    for (const OrderLineModel &line : order.lines) {
        if (line.isGoods())
            goods.push_back(&line);
    }
    if (goods.empty())
        return std::nullopt;
    const QString first = orderLineKindLabel(context, goods.front()->kind);
    if (goods.size() == 1)
        return first + QStringLiteral(" x") + QString::number(goods.front()->qty);
    // Counts the other lines, not their quantities: three goods lines give " +2".
    return first + QStringLiteral(" +") + QString::number(goods.size() - 1);
}

TrackRouteScene TrackRouteScene::forArea(const QSizeF &area)
{
    const qreal w = area.width();
    const qreal h = area.height();
    // The fractions come from the 300 by 190 canvas: at that size start is (30, 150), end (270,
    // 40) and the agent (165, 62).
    TrackRouteScene scene{.start = {0.1 * w, 15.0 / 19 * h},
                          .end = {0.9 * w, 4.0 / 19 * h},
                          .agentInTransit = {0.55 * w, 31.0 / 95 * h}};
    // A width of 300 gives 12 lines, from 0 to 286; a width of 0 gives none.
    for (qreal x = 0; x < w; x += kTrackGridStep)
        scene.verticalLines.push_back(x);
    for (qreal y = 0; y < h; y += kTrackGridStep)
        scene.horizontalLines.push_back(y);
    return scene;
}

}  // namespace vorna
