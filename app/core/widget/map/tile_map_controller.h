#pragma once

#include "vorna_map_controller.h"

#include <QPointer>

namespace vorna {

class VornaMap;

// The controller of a VornaMap: a thin handle on the map's camera. Several may exist for
// one map; dropping one releases nothing.
class TileMapController final : public VornaMapController
{
public:
    explicit TileMapController(VornaMap *map);

    QCoro::Task<void> moveTo(GeoPoint point, std::optional<double> zoom) override;
    QCoro::Task<void> fitBounds(QList<GeoPoint> points, double padding) override;
    QCoro::Task<void> zoomIn() override;
    QCoro::Task<void> zoomOut() override;
    QCoro::Task<GeoPoint> latLngAt(QPointF position, qreal devicePixelRatio) override;

private:
    VornaMap &laidOutMap() const;

    QPointer<VornaMap> m_map;
};

}  // namespace vorna
