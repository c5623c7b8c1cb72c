#pragma once

#include "features/tracking/data/models/delivery_track_model.h"
#include "features/tracking/data/models/fleet_item.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <QString>

#include <vector>

namespace vorna {

// The live tracks of the current API: one order's track and its share link, the dealer's and
// the platform's fleet lists and the platform's per-dealer switch. Holds no state; reads
// skip the memory cache. Whatever the client throws reaches the caller; an answer that is
// not an object fails with ModelFormatError.
class DeliveryTrackRepository final : public ApiRepository<DeliveryTrackRepository>
{
public:
    DeliveryTrackRepository() = default;

    // GET "/orders/:id/track".
    QCoro::Task<DeliveryTrackModel> getTrack(QString orderId) const;
    // POST "/orders/:id/track/share" {}: the answer's "url". An answer without a non-empty
    // "url" fails (ModelFormatError): no empty link is ever handed out.
    QCoro::Task<QString> createShareLink(QString orderId) const;
    // DELETE "/orders/:id/track/share": old links stop working.
    QCoro::Task<void> stopSharing(QString orderId) const;
    // GET "/dealers/:dealerId/tracks".
    QCoro::Task<std::vector<FleetItem>> fleetForDealer(QString dealerId) const;
    // GET "/admin/tracks".
    QCoro::Task<std::vector<FleetItem>> adminLive() const;
    // PATCH "/admin/tracks/dealers/:dealerId" {"enabled"}.
    QCoro::Task<void> setDealerTracking(QString dealerId, bool enabled) const;
};

}  // namespace vorna
