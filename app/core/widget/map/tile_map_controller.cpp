/*
 * Turns each call into a new camera derived from the map's current one and hands it to the map. An
 * exception from laidOutMap() is kept in the returned task and reaches the caller when it is
 * awaited.
 */
#include "tile_map_controller.h"

#include "vorna_map.h"

#include <stdexcept>

namespace vorna {

TileMapController::TileMapController(VornaMap *map)
    : m_map(map)
{}

VornaMap &TileMapController::laidOutMap() const
{
    if (!m_map)
        throw std::logic_error("the map of this controller is gone");
    if (!m_map->camera())
        throw std::logic_error("the map has not been laid out yet");
    return *m_map;
}

QCoro::Task<void> TileMapController::moveTo(GeoPoint point, std::optional<double> zoom)
{
    VornaMap &map = laidOutMap();
    map.setCamera(map.camera()->movedTo(point, zoom.value_or(map.camera()->zoom())));
    co_return;
}

QCoro::Task<void> TileMapController::fitBounds(QList<GeoPoint> points, double padding)
{
    // Tested before the map is looked up, so an empty list does nothing even when the map is gone.
    if (points.isEmpty())
        co_return;
    VornaMap &map = laidOutMap();
    map.setCamera(map.camera()->fitted(points, padding));
}

QCoro::Task<void> TileMapController::zoomIn()
{
    VornaMap &map = laidOutMap();
    // No limit is needed here: MapCamera clamps the zoom, so a step in from 20 stays at 20.
    map.setCamera(map.camera()->movedTo(map.camera()->center(), map.camera()->zoom() + 1.0));
    co_return;
}

QCoro::Task<void> TileMapController::zoomOut()
{
    VornaMap &map = laidOutMap();
    map.setCamera(map.camera()->movedTo(map.camera()->center(), map.camera()->zoom() - 1.0));
    co_return;
}

QCoro::Task<GeoPoint> TileMapController::latLngAt(QPointF position, qreal)
{
    // The position is taken in the camera's logical pixels, so the pixel ratio is ignored.
    co_return laidOutMap().camera()->latLngAt(position);
}

}  // namespace vorna
