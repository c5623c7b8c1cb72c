#pragma once

#include "core/location/coverage_item.h"
#include "core/widget/map/map_camera_position.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

namespace vorna {

class VornaMap;

// The map of the dealers' service areas, exactly height logical pixels tall: a flame while
// the areas load, then the areas (the last stored copy when the platform cannot be reached)
// framed to fill about 70 % of the box, with zoom buttons.
class CoverageMapWidget final : public QWidget
{
    Q_OBJECT

public:
    explicit CoverageMapWidget(int height, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<CoverageItem> &items() const { return m_items; }
    VornaMap *map() const { return m_map; }

    // Where the camera starts for areas in a box of width by height logical pixels: their
    // middle at the zoom that fits them (5 to 15); Kathmandu at zoom 6.5 without areas.
    static MapCameraPosition cameraFor(const QList<CoverageItem> &items, double width,
                                       double height);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QCoro::Task<void> load();
    void showMap();
    void clipMap();

    QList<CoverageItem> m_items;
    bool m_loading = true;
    QWidget *m_loader;
    VornaMap *m_map = nullptr;
};

}  // namespace vorna
