#pragma once

#include "features/tracking/data/models/fleet_item.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>
#include <vector>

namespace vorna {

// What opens the fleet map at "/FleetMapPage": its title, the list it keeps fresh (a new
// holder over loader, which the page closes), whether rows name the dealer and, for the
// platform's administrators, the switch of a dealer's tracking that the rows' menus call.
struct FleetMapRequest final
{
    QString title{};
    std::function<QCoro::Task<std::vector<FleetItem>>()> loader{};
    bool showDealer = false;
    std::function<void(const QString &dealerId, bool enabled)> dealerTracking{};
};

}  // namespace vorna
