#pragma once

#include "features/admin_dealers/api/admin_dealer_row.h"
#include "features/business/api/dealer_profile_model.h"

#include "core/widget/map/geo_point.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace vorna {

// A merchant's shop address. A value that is not an object reads as the empty address.
struct AdminDealerAddress final
{
    // The address as customers see it.
    QString text{};
    QString street{};
    QString ward{};
    QString city{};
    QString district{};

    static AdminDealerAddress fromMap(const nlohmann::ordered_json &value);
    // {"text", "street", "ward", "city", "district"}, in that order.
    nlohmann::ordered_json toMap() const;
    // The same address with another text.
    AdminDealerAddress copyWith(QString newText) const;

    bool operator==(const AdminDealerAddress &) const = default;
};

// The whole record of a merchant that the administrator edits. Texts lenient; a number of
// another kind, an "offering", "billing" or "address" that is not an object, or a
// "brandPolicies" that is not a list fails the read (ModelFormatError).
struct AdminDealerModel final
{
    QString id{};
    QString code{};
    QString displayName{};
    QString status = QStringLiteral("draft");
    // The shop's phone.
    QString contactPhone{};
    std::optional<AdminDealerOwner> owner{};
    AdminDealerAddress address{};
    std::optional<DealerReadiness> readiness{};
    // Customers waiting for a merchant inside this one's area.
    qint64 waitingCustomers = 0;
    // Rupees, as sent.
    double newCylinderPrice = 0;
    double refillPrice = 0;
    double deliveryCharge = 0;
    std::optional<QDateTime> trialEndsAt{};
    // The brands accepted and on sale ("accepted" and "onSale" not false).
    QSet<QString> onSaleBrandIds{};
    // The outer ring of the service area, without its closing repetition.
    std::optional<QList<GeoPoint>> serviceArea{};
    // The shop's position.
    std::optional<GeoPoint> location{};
    // The offering as the offering sheet edits it.
    DealerProfileModel profile{};

    static AdminDealerModel fromMap(const nlohmann::ordered_json &map);

    bool isActive() const { return status == u"active"; }
    bool isDraft() const { return status == u"draft"; }
    bool isDeleted() const { return status == u"deleted"; }

    // A GeoJSON Point with numbers as its first two coordinates (longitude first); none for
    // anything else, numbers written as text included.
    static std::optional<GeoPoint> pointFromGeoJson(const nlohmann::ordered_json &value);
    // The outer ring of a GeoJSON Polygon whose outer ring has more than 3 items; holes are
    // ignored, items that are not lists of two or more skipped and the closing repetition
    // dropped, so the result may hold fewer than 3 positions. None for anything else, and
    // for a ring with a coordinate that is not a number: such a record still loads, as a
    // merchant without an area, so its area can be drawn again.
    static std::optional<QList<GeoPoint>> ringFromServiceArea(const nlohmann::ordered_json &value);

    bool operator==(const AdminDealerModel &) const = default;
};

}  // namespace vorna
