#pragma once

#include "features/admin_dealers/api/admin_dealer_model.h"
#include "features/admin_dealers/api/admin_dealer_row.h"
#include "features/business/api/dealer_profile_model.h"
#include "features/service_area/api/admin_service_area_outline.h"

#include "core/network/api_repository.h"

#include <nlohmann/json_fwd.hpp>

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace vorna {

// The administrators' merchants: the list, the record and its edits. A plain value holding
// no state; every failure of the client (ApiException) and every answer of the wrong shape
// (ModelFormatError) reaches the caller. Ids go as one encoded path segment each.
class AdminDealersRepository final : public ApiRepository<AdminDealersRepository>
{
public:
    static constexpr int kDealerPageLimit = 50;

    AdminDealersRepository() = default;

    // GET "/admin/dealers" {"limit": 50, "page", "q": search unchanged, when not empty}.
    QCoro::Task<AdminDealerListPage> list(std::optional<QString> search = {}, int page = 1) const;
    // GET "/admin/dealers/:id".
    QCoro::Task<AdminDealerModel> get(QString id) const;
    // POST "/admin/dealers" {"code", "displayName", "ownerPhone" when not empty}: the new
    // merchant's id ("_id", else "id"), "" when the answer has neither.
    QCoro::Task<QString> create(QString code, QString displayName, QString ownerPhone) const;
    // PATCH "/admin/dealers/:id" {"address": address.toMap()}.
    QCoro::Task<void> saveAddress(QString id, AdminDealerAddress address) const;
    // PUT "/admin/dealers/:id/owner" {"phone"}.
    QCoro::Task<void> setOwner(QString id, QString phone) const;
    // PATCH "/dealers/:dealerId" {"contactPhone"}, the merchant's own profile.
    QCoro::Task<void> saveContactPhone(QString id, QString phone) const;
    // PATCH "/dealers/:dealerId/offering" {"offering": {the seven values of the offering and
    // the NOC price limit}}; whole amounts go as integers.
    QCoro::Task<void> saveOffering(QString id, DealerProfileModel profile) const;
    // PATCH "/dealers/:dealerId/brand-policies/:brandId" {"onSale": true, "accepted": true,
    // "stockTracked": true}, or {"onSale": false} alone.
    QCoro::Task<void> setBrandOnSale(QString dealerId, QString brandId, bool onSale) const;
    // POST "/admin/dealers/:id/suspend", no body.
    QCoro::Task<void> suspend(QString id) const;
    // POST "/admin/dealers/:id/reactivate", no body: the waiting customers told.
    QCoro::Task<int> reactivate(QString id) const;

    // GET "/admin/dealers/service-areas": every merchant's drawn area, in the server's order,
    // those without a ring of 3 or more corners left out.
    QCoro::Task<std::vector<AdminServiceAreaOutline>> serviceAreas() const;
    // PUT "/admin/dealers/:id/service-area" {"serviceArea": the GeoJSON Polygon of corners,
    // "location": {"lat", "lng"} only when a shop position is given}: the waiting customers
    // told.
    QCoro::Task<int> saveServiceArea(QString id, QList<GeoPoint> corners,
                                     std::optional<GeoPoint> shop) const;

    // The body of saveOffering.
    static nlohmann::ordered_json offeringBody(const DealerProfileModel &profile);
    // An answer's "notifiedCustomers" truncated to an integer; 0 when the answer is no object
    // or the key is missing, null or no number.
    static int notifiedCustomers(const nlohmann::ordered_json &answer);
};

}  // namespace vorna
