#pragma once

#include "features/tracking/presentation/cubit/fleet_cubit.h"

#include "core/bloc/subscription.h"
#include "core/widget/map/geo_point.h"

#include <QCoro/QCoroTask>

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace vorna {

class FleetRow;
class KitText;
class VornaMap;
class VornaMapController;
class WindowLifecycle;

// Every delivery of a fleet list on one map above a list of rows. The page owns and closes its
// holder, refreshes it at once and pauses it while the window is minimised or hidden. The
// camera is fitted to the riders and doors once; a row's tap moves onto its rider at zoom 16.
class FleetMapPage final : public QWidget
{
    Q_OBJECT

public:
    struct Args
    {
        QString title{};
        std::unique_ptr<FleetCubit> cubit{};
        bool showDealer = false;
        std::function<void(const QString &dealerId, bool enabled)> dealerTracking{};
        // Shown above the body; taken over.
        QWidget *header = nullptr;
    };

    FleetMapPage(Args args, QWidget *parent);
    ~FleetMapPage() override;

    FleetCubit &cubit() const { return *m_cubit; }
    VornaMap *map() const { return m_map; }
    QList<FleetRow *> rows() const;
    bool isFramed() const { return m_framed; }
    // What the body shows: "loading", "error", "empty" or "loaded".
    QString shownBody() const;
    KitText *errorText() const { return m_errorText; }

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow(const FleetState &state);
    // The rows' gap is a share of the window's height, kept as the window changes.
    void fitRowGap();
    void showItems(const std::vector<FleetItem> &items);
    void frameAll();
    QCoro::Task<void> moveCamera(std::shared_ptr<VornaMapController> controller,
                                 QList<GeoPoint> points, std::optional<double> zoom);

    Args m_args;
    std::unique_ptr<FleetCubit> m_cubit;
    WindowLifecycle *m_lifecycle;
    QStackedLayout *m_stack;
    QWidget *m_loading;
    KitText *m_errorText;
    QWidget *m_errorView;
    QWidget *m_empty;
    QWidget *m_loaded;
    VornaMap *m_map;
    QScrollArea *m_list;
    QVBoxLayout *m_rows;
    std::vector<FleetItem> m_items;
    std::shared_ptr<VornaMapController> m_controller;
    bool m_framed = false;
    Subscription m_subscription;
};

}  // namespace vorna
