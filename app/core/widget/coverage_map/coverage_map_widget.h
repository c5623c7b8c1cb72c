#pragma once

#include "core/location/coverage_item.h"
#include "core/widget/map/map_camera_position.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

namespace vorna {

class KitText;
class MapZoomButton;
class VornaMap;
class VornaMapController;

// The map of the dealers' service areas, exactly height logical pixels tall: a flame while
// the areas load, then the areas framed to fill about 70 % of the box, with zoom buttons of
// its own; the last stored copy, labelled "Offline", when the platform cannot be reached;
// the failure's text when nothing is stored. A tap on an area names its dealer in a sheet.
class CoverageMapWidget final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kZoomButtonSide = 44;

    explicit CoverageMapWidget(int height, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<CoverageItem> &items() const { return m_items; }
    VornaMap *map() const { return m_map; }
    bool fromCache() const { return m_fromCache; }
    // The failure shown in place of the map; null while the map shows.
    KitText *errorText() const { return m_error; }
    // The "Offline" label over a stored copy; null otherwise.
    QWidget *offlineLabel() const { return m_offline; }
    MapZoomButton *zoomInButton() const { return m_zoomIn; }
    MapZoomButton *zoomOutButton() const { return m_zoomOut; }
    // The sheet that names the area's dealer, as a tap inside it opens.
    void openAreaSheet(const CoverageItem &item);

    // Where the camera starts for areas in a box of width by height logical pixels: their
    // middle at the zoom that fits them (5 to 15); Kathmandu at zoom 6.5 without areas.
    static MapCameraPosition cameraFor(const QList<CoverageItem> &items, double width,
                                       double height);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> load();
    void showMap();
    void showError(const QString &code);
    void clipMap();
    void placeOverlays();
    void zoom(bool in);

    QList<CoverageItem> m_items;
    bool m_loading = true;
    bool m_fromCache = false;
    QWidget *m_loader;
    VornaMap *m_map = nullptr;
    KitText *m_error = nullptr;
    QWidget *m_offline = nullptr;
    MapZoomButton *m_zoomIn = nullptr;
    MapZoomButton *m_zoomOut = nullptr;
    std::shared_ptr<VornaMapController> m_controller;
};

}  // namespace vorna
