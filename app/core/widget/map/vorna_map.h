#pragma once

#include "map_camera.h"
#include "map_marker.h"
#include "map_polygon.h"
#include "map_polyline.h"
#include "tile_source.h"
#include "vorna_map_controller.h"

#include "core/widget/kit/kit_widget.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QVariantAnimation>

#include <functional>
#include <memory>
#include <optional>

namespace vorna {

class MapZoomButton;
class TileFetcher;

// The application's one map: raster tiles in Web Mercator with polygons, lines and
// markers on top, in set order; a marker with a widget in markerWidgets shows it in a
// 48 × 48 box centred on its point, any other the red pin standing on its point. Where no
// tile is drawn the background shows. Interactive maps pan with a drag and a fling, zoom
// with the wheel about the cursor, a double click and a double-click-drag; a tap goes to
// the first tappable polygon under it, else to onTap. Markers take no taps.
class VornaMap final : public KitWidget
{
    Q_OBJECT

public:
    struct Args
    {
        MapCameraPosition initialCamera{};
        QList<MapMarker> markers{};
        QList<MapPolygon> polygons{};
        QList<MapPolyline> polylines{};
        // Taken over by the map, which draws them.
        QHash<QString, QWidget *> markerWidgets{};
        std::function<void(const GeoPoint &)> onTap{};
        // Once, after the first layout.
        std::function<void(std::shared_ptr<VornaMapController>)> onMapCreated{};
        bool interactive = true;
        // Shown only on an interactive map.
        bool showZoomButtons = false;
        // While the camera pans, the polygons are drawn once into an image that the frames
        // shift, rather than filled again on every frame: for a map of many outlines.
        bool cachePolygonsWhilePanning = false;
    };

    static constexpr QRgb kBackground = 0xFFE0E0E0;
    // The pin's red, darkened until it stands out at the theme's mark ratio from the
    // darker greys and greens of the tiles' land.
    static constexpr QRgb kPinColor = 0xFFEA4335;
    static constexpr QRgb kPinGround = 0xFFB6C5C4;
    static constexpr int kMarkerWidgetSide = 48;
    static constexpr int kPinSize = 40;

    explicit VornaMap(Args args, QWidget *parent = nullptr);
    ~VornaMap() override;

    // Layers replaced as a caller's state changes; the camera stays.
    void setMarkers(QList<MapMarker> markers);
    void setPolygons(QList<MapPolygon> polygons);
    void setPolylines(QList<MapPolyline> polylines);
    void setMarkerWidgets(QHash<QString, QWidget *> widgets);
    const QList<MapMarker> &markers() const { return m_args.markers; }
    const QList<MapPolygon> &polygons() const { return m_args.polygons; }
    const QList<MapPolyline> &polylines() const { return m_args.polylines; }

    // None before the first layout.
    const std::optional<MapCamera> &camera() const { return m_camera; }
    void setCamera(const MapCamera &camera);
    std::shared_ptr<VornaMapController> controller();
    // The source the tiles come from, once resolved.
    const std::optional<TileSource> &tileSource() const { return m_source; }
    // Tiles of the current view: (zoom, x, y) and where they are drawn.
    struct PlacedTile
    {
        int zoom = 0;
        int x = 0;
        int y = 0;
        QRectF rect;
    };
    QList<PlacedTile> visibleTiles() const;

    // The tap rule on a geographic point: the first tappable polygon holding it, else onTap.
    void handleTap(const GeoPoint &point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Gesture { none, pressed, dragging, doublePressed, dragZooming };

    QCoro::Task<void> awaitSource();
    void placeZoomButtons();
    void adoptMarkerWidgets(QHash<QString, QWidget *> widgets);
    void paintTiles(QPainter &painter);
    void paintShapes(QPainter &painter) const;
    // The polygons' corners in world pixels at zoom 0, and their bounds, projected once per
    // change of the layer rather than on every frame.
    void projectPolygons();
    void paintMarkers(QPainter &painter);
    void paintAttribution(QPainter &painter) const;
    void zoomAbout(double zoom, const QPointF &anchor);
    void startFling(const QPointF &velocity);

    struct WorldPolygon
    {
        QPolygonF corners;
        QRectF bounds;
    };

    // The polygons drawn once for a pan, over the view and half a view around it.
    struct PolygonImage
    {
        QImage image;
        QRectF area;  // world pixels at zoom
        double zoom = -1;
        qreal dpr = 0;
    };
    // Whether the polygon image can stand for the polygons under the camera now.
    bool polygonImageFits() const;
    void drawPolygons(QPainter &painter, const QPointF &origin, double scale) const;

    Args m_args;
    QList<WorldPolygon> m_worldPolygons;
    mutable std::optional<PolygonImage> m_polygonImage;
    // The last camera change moved the view without zooming.
    bool m_panning = false;
    std::optional<MapCamera> m_camera;
    std::optional<TileSource> m_source;
    TileFetcher *m_tiles;
    MapZoomButton *m_zoomIn = nullptr;
    MapZoomButton *m_zoomOut = nullptr;

    Gesture m_gesture = Gesture::none;
    QPointF m_pressPos;
    QPointF m_lastPos;
    double m_dragZoomStart = 0.0;
    // Recent drag positions for the fling's speed: (time in ms, position).
    QList<std::pair<qint64, QPointF>> m_trail;
    QElapsedTimer m_clock;
    QVariantAnimation m_fling;
    QPointF m_flingLast;
};

}  // namespace vorna
