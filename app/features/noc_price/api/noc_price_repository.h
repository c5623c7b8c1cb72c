#pragma once

#include "features/noc_price/api/noc_location_model.h"
#include "features/noc_price/api/noc_price_model.h"
#include "features/noc_price/api/noc_sync_status_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The public fuel-price reads. Holds no state; failures of the client reach the caller, a
// document of the wrong shape as ModelFormatError.
class NocPriceRepository final : public ApiRepository<NocPriceRepository>
{
public:
    NocPriceRepository() = default;

    // GET "/noc-price/locations"; fresh adds "t", the time in milliseconds, so that no cache
    // answers. An answer that is not an object, or whose "locations" is not a list, is empty.
    QCoro::Task<std::vector<NocLocationModel>> getLocations(bool fresh = false) const;
    // GET "/noc-price/current" with "location" = the id.
    QCoro::Task<NocPriceModel> getCurrentPrice(qint64 locationId) const;

    // The administrators' calls. GET "/admin/noc-price/status".
    QCoro::Task<NocSyncStatusModel> getSyncStatus() const;
    // POST "/admin/noc-price/sync" without a body; the answer's "status".
    QCoro::Task<NocSyncStatusModel> syncNow() const;
    // POST "/admin/noc-price/import" with body as it is; the answer's "status".
    QCoro::Task<NocSyncStatusModel> importNocBody(nlohmann::ordered_json body) const;
    // PATCH "/admin/noc-price/locations/:nocId" with the two reals; the location answered.
    QCoro::Task<NocLocationModel> setLocationCoordinates(qint64 locationId, double latitude,
                                                         double longitude) const;
};

// The locations of a "/noc-price/locations" answer, as getLocations reads them.
std::vector<NocLocationModel> nocLocationsFromAnswer(const nlohmann::ordered_json &answer);

}  // namespace vorna
