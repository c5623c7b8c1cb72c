#pragma once

#include "features/business/api/dealer_profile_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace vorna {

// The dealer's profile on the platform, under "/dealers/:dealerId". Catches nothing: an
// ApiException or a refused document reaches the caller. Every write answers with the whole
// profile, which the caller keeps in place of its copy.
//
// Arguments that are structs are named locals at the call site (docs/coroutines.md).
class DealerProfileRepository final : public ApiRepository<DealerProfileRepository>
{
public:
    // The company details, every one sent as a text.
    struct Details
    {
        QString displayName{};
        QString description{};
        QString contactPhone{};
        QString email{};
        QString website{};
        QString addressText{};
        QString inHouseRules{};
    };
    // What the dealer sells and at which prices, with the accepting-orders switch.
    struct Offering
    {
        bool sellsFullCylinder = false;
        bool sellsHalfCylinder = false;
        double newCylinderPrice = 0;
        double refillPrice = 0;
        double nocPriceLimit = 0;
        double halfCylinderPrice = 0;
        double refillDiscount = 0;
        double deliveryCharge = 0;
        bool acceptingOrders = true;

        // The profile's offering and switch.
        static Offering of(const DealerProfileModel &profile);
        bool operator==(const Offering &) const = default;
    };

    DealerProfileRepository() = default;

    // GET "/dealers/:dealerId"; the answer must be an object.
    QCoro::Task<DealerProfileModel> fetch(QString dealerId) const;
    // PATCH "/dealers/:dealerId" {"displayName", "description", "contactPhone", "email",
    // "website", "address": {"text"}, "inHouseRules"}.
    QCoro::Task<DealerProfileModel> update(QString dealerId, Details details) const;
    // PATCH "/dealers/:dealerId/offering" {"offering": {…the eight values}, "acceptingOrders"}.
    QCoro::Task<DealerProfileModel> updateOffering(QString dealerId, Offering offering) const;
    // PATCH "/dealers/:dealerId/offering" {"shortageNotice": {"on", "reason" (null when none),
    // "customText"}}.
    QCoro::Task<DealerProfileModel> updateShortageNotice(QString dealerId,
                                                         ShortageNoticeModel notice) const;
    // PATCH "/dealers/:dealerId" {"inHouseRules"}.
    QCoro::Task<DealerProfileModel> updateInHouseRules(QString dealerId, QString text) const;
    // POST "/dealers/:dealerId/logo", the picked file as the part "file" named "logo.jpg";
    // the answer's "logoUrl", none when it has none.
    QCoro::Task<std::optional<QString>> uploadLogo(QString dealerId, QString filePath) const;
    // DELETE "/dealers/:dealerId/logo".
    QCoro::Task<void> removeLogo(QString dealerId) const;

    // The body of updateOffering; whole amounts go as integers, fractions as they are.
    static nlohmann::ordered_json offeringBody(const Offering &offering);
    static nlohmann::ordered_json shortageNoticeBody(const ShortageNoticeModel &notice);
};

}  // namespace vorna
