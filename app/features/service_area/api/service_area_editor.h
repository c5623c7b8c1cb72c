#pragma once

#include "admin_service_area_outline.h"
#include "service_area_ring.h"

#include "core/widget/kit/kit_widget.h"
#include "core/widget/map/geo_point.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointF>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vorna {

class CusButton;
class KitText;
class TraceOverlay;
class VornaMap;
class VornaMapController;

// Draws a merchant's service area and places its shop: corners tapped one by one, an outline
// traced freehand, or the shop pin tapped in; a pin under the mouse is dragged to move it.
// Other merchants' areas are shown grey for reference. Save stays off until the corners make
// a sound ring (3 or more, no crossing, an inside), and a crossing ring says so. The shop
// position goes with the area only when it was moved from the stored one.
class ServiceAreaEditor final : public KitWidget
{
    Q_OBJECT

public:
    enum class Mode { tap, draw, shop };

    // Stores the corners and the shop position (none: unchanged) and gives the number of
    // waiting customers the platform told; fails by throwing. Like loadOthers, a plain
    // function or a lambda that is no coroutine itself: the editor may be gone before the
    // task ends.
    using Save = std::function<QCoro::Task<int>(QList<GeoPoint> corners, std::optional<GeoPoint> shop)>;
    // The other merchants' areas, this one's among them or not.
    using LoadOthers = std::function<QCoro::Task<std::vector<AdminServiceAreaOutline>>()>;

    struct Args
    {
        QString dealerId{};
        // The stored area, without the closing repeat.
        std::optional<QList<GeoPoint>> ring{};
        std::optional<GeoPoint> shop{};
        Save save{};
        LoadOthers loadOthers{};
    };

    static constexpr double kInitialZoom = 13;
    static constexpr double kMapShare = 0.4;  // of the window's height
    static inline const GeoPoint kDefaultCentre{27.7172, 85.324};

    explicit ServiceAreaEditor(Args args, QWidget *parent = nullptr);
    ~ServiceAreaEditor() override;

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    const QList<GeoPoint> &points() const { return m_points; }
    const std::optional<GeoPoint> &shop() const { return m_shop; }
    const std::vector<AdminServiceAreaOutline> &others() const { return m_others; }
    // The corners as they would be saved, and what keeps them from it.
    const CheckedRing &checked() const { return m_checked; }
    bool saving() const { return m_saving; }
    // The map's centre when it opens: the corners' mean, else the shop, else Kathmandu.
    GeoPoint centre() const;

    // Once the map has reported its controller: a trace is taken from then on.
    bool mapReady() const { return m_controller != nullptr; }
    VornaMap *map() const { return m_map; }
    TraceOverlay *overlay() const { return m_overlay; }
    CusButton *modeButton(Mode mode) const { return m_modes[std::size_t(mode)]; }
    CusButton *undoButton() const { return m_undo; }
    CusButton *clearButton() const { return m_clear; }
    CusButton *saveButton() const { return m_save; }
    KitText *hint() const { return m_hint; }
    KitText *othersHint() const { return m_othersHint; }
    KitText *noShopText() const { return m_noShop; }
    KitText *crossedText() const { return m_crossed; }

    // What the map does with a tap, and the ends of a trace and of a pin's drag.
    void tapAt(const GeoPoint &position);
    void finishTrace(QList<QPointF> trace);
    void movePoint(int index, const GeoPoint &position);
    void undo();
    void clear();
    QCoro::Task<void> save();

protected:
    void appearanceChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // A pin being dragged: the corner's index, or -1 for the shop.
    struct Drag
    {
        int index = -1;
        QPointF grab{};  // from the pointer to the pin's point
        QPointF pressedAt{};
        GeoPoint position{};
        bool moved = false;
    };

    static QCoro::Task<void> loadOthers(QPointer<ServiceAreaEditor> editor, LoadOthers load,
                                        QString dealerId);
    static QCoro::Task<void> runSave(QPointer<ServiceAreaEditor> editor, QPointer<QWidget> page,
                                     QCoro::Task<int> saving);

    void setPoints(QList<GeoPoint> points);
    void refresh();
    void refreshMap();
    void fitMapHeight();
    // The draggable pin under pos, map-local: a corner's index, -1 for the shop, none.
    std::optional<int> pinAt(const QPointF &pos) const;
    bool mapMouse(QEvent *event);

    Args m_args;
    QList<GeoPoint> m_points;
    std::optional<GeoPoint> m_shop;
    CheckedRing m_checked;
    Mode m_mode = Mode::tap;
    bool m_saving = false;
    std::shared_ptr<VornaMapController> m_controller;
    std::vector<AdminServiceAreaOutline> m_others;
    std::optional<Drag> m_drag;

    std::array<CusButton *, 3> m_modes{};
    KitText *m_hint;
    KitText *m_othersHint;
    KitText *m_noShop;
    QWidget *m_panel;
    VornaMap *m_map;
    TraceOverlay *m_overlay;
    KitText *m_crossed;
    CusButton *m_undo;
    CusButton *m_clear;
    CusButton *m_save;
    QPointer<QWidget> m_window;
};

}  // namespace vorna
