#pragma once

#include "brand_policy.h"
#include "cylinder_brand_model.h"
#include "dealer_offering.h"
#include "shortage_notice_info.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// The dealer that serves a location, with its offering and brand rules there.
struct DealerSummary final
{
    QString id = {};
    QString code = {};
    QString displayName = {};
    QString contactPhone = {};
    QString description = {};
    QString email = {};
    QString website = {};
    QString address = {};
    std::optional<QString> logoUrl = {};
    DealerOffering offering = DealerOffering::empty();
    std::vector<BrandPolicy> brandPolicies = {};
    bool lowStock = false;
    std::optional<ShortageNoticeInfo> shortageNotice = {};

    // Lenient; a non-number under an integer key throws ModelFormatError.
    static DealerSummary fromMap(const nlohmann::ordered_json &map);
    // "logoUrl" and "shortageNotice" only when present.
    nlohmann::ordered_json toMap() const;

    // The first policy for the brand, or none.
    const BrandPolicy *policyFor(const QString &brandId) const;
    // The brands of the list the dealer may deliver for a line of kind, in the list's order:
    // an accepted policy, which for "new_cylinder" must also sell new cylinders.
    std::vector<CylinderBrandModel>
    eligibleBrandsFor(const QString &kind, const std::vector<CylinderBrandModel> &brands) const;

    bool operator==(const DealerSummary &) const = default;
};

}  // namespace vorna
