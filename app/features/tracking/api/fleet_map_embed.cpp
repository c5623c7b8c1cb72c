/*
 * Wraps the fleet map page so that callers can hold and refresh it as a plain QWidget. Each page
 * gets its own FleetCubit over the request's loader.
 */
#include "fleet_map_embed.h"

#include "features/tracking/api/fleet_map_request.h"
#include "features/tracking/presentation/fleet_map_page.h"

namespace vorna {

QWidget *makeFleetMapPage(FleetMapRequest request, QWidget *header, QWidget *parent)
{
    return new FleetMapPage({.title = request.title,
                             .cubit = std::make_unique<FleetCubit>(request.loader),
                             .showDealer = request.showDealer,
                             .dealerTracking = request.dealerTracking,
                             .header = header},
                            parent);
}

void refreshFleetMap(QWidget *page)
{
    // The cast gives null for a null pointer or another kind of widget, and the call then does
    // nothing.
    if (auto *fleet = qobject_cast<FleetMapPage *>(page))
        fleet->cubit().refresh();
}

}  // namespace vorna
