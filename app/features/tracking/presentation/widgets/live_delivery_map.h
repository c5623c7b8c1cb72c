#pragma once

#include "features/tracking/data/models/delivery_track_model.h"
#include "features/tracking/domain/route_point.h"

#include "core/widget/kit/kit_widget.h"
#include "core/widget/map/map_marker.h"
#include "core/widget/map/map_polyline.h"

#include <QCoro/QCoroTask>

#include <QVariantAnimation>

#include <memory>
#include <optional>
#include <vector>

namespace vorna {

class MapBadge;
class VornaIconButton;
class VornaMap;
class VornaMapController;

// The customer's live map: the agent's marker gliding from the last drawn position to each
// new one over pollSeconds × 0.9 s (1.5 to 6 s), the door, and the part of the road route
// still ahead. The camera is fitted to the agent and the door once, when the map is ready or
// at the first new position; after that only the recenter button moves it.
class LiveDeliveryMap final : public KitWidget
{
    Q_OBJECT

public:
    // sheetHeight: how much of the map the tracking sheet covers at rest.
    LiveDeliveryMap(DeliveryTrackModel track, qreal sheetHeight, QWidget *parent = nullptr);
    ~LiveDeliveryMap() override;

    // The track of the latest poll.
    void setTrack(DeliveryTrackModel track);
    void setSheetHeight(qreal height) { m_sheetHeight = height; }
    // Fits the camera to the agent and the door again.
    void recenter();

    static int glideDurationMs(int pollSeconds);
    // A route point as the map takes it: latitude held within ±90, longitude wrapped into
    // [-180, 180).
    static GeoPoint mapPoint(const RoutePoint &point);

    // Where the agent is drawn now: none without a position.
    std::optional<RoutePoint> currentPoint() const;
    std::optional<RoutePoint> door() const;
    const std::vector<RoutePoint> &decodedRoute() const { return m_route; }
    QList<MapMarker> markers() const;
    QList<MapPolyline> lines() const;
    bool isFramed() const { return m_framed; }
    QVariantAnimation &glide() { return m_glide; }
    VornaMap *map() const { return m_map; }
    VornaIconButton *recenterButton() const { return m_recenter; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void appearanceChanged() override;

private:
    void syncRoute();
    void frame(bool force = false);
    QCoro::Task<void> fitCamera(std::shared_ptr<VornaMapController> controller,
                                QList<GeoPoint> points, double padding);
    void redraw();
    void readTexts();

    DeliveryTrackModel m_track;
    qreal m_sheetHeight;
    QVariantAnimation m_glide;
    std::shared_ptr<VornaMapController> m_controller;
    std::optional<RoutePoint> m_start;
    std::optional<RoutePoint> m_target;
    std::vector<RoutePoint> m_route;
    QString m_polyline;
    bool m_framed = false;
    VornaMap *m_map;
    MapBadge *m_rider;
    VornaIconButton *m_recenter;
};

}  // namespace vorna
