/*
 * Converts a dealer to and from JSON and answers which cylinder brands that dealer may deliver.
 * Parsing leaves the offering and the shortage notice at their defaults unless the map holds
 * objects for them. eligibleBrandsFor() filters a brand list through policyFor(), which looks up
 * the dealer's rule for one brand.
 */
#include "dealer_summary.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

DealerSummary DealerSummary::fromMap(const ordered_json &map)
{
    DealerSummary dealer{
        .id = json_read::text(map, "id"),
        .code = json_read::text(map, "code"),
        .displayName = json_read::text(map, "displayName"),
        .contactPhone = json_read::text(map, "contactPhone"),
        .description = json_read::text(map, "description"),
        .email = json_read::text(map, "email"),
        .website = json_read::text(map, "website"),
        .address = json_read::text(map, "address"),
        .logoUrl = json_read::optionalText(map, "logoUrl"),
        .brandPolicies = json_read::objects(map, "brandPolicies", &BrandPolicy::fromMap),
        .lowStock = json_read::trueOnly(map, "lowStock"),
    };
    // A missing, null or non-object "offering" keeps the empty offering.
    const ordered_json *offering = json_read::member(map, "offering");
    if (offering && offering->is_object())
        dealer.offering = DealerOffering::fromMap(*offering);
    const ordered_json *notice = json_read::member(map, "shortageNotice");
    if (notice && notice->is_object())
        dealer.shortageNotice = ShortageNoticeInfo::fromMap(*notice);
    return dealer;
}

ordered_json DealerSummary::toMap() const
{
    ordered_json map = {{"id", id.toStdString()},
                        {"code", code.toStdString()},
                        {"displayName", displayName.toStdString()},
                        {"contactPhone", contactPhone.toStdString()},
                        {"description", description.toStdString()},
                        {"email", email.toStdString()},
                        {"website", website.toStdString()},
                        {"address", address.toStdString()}};
    if (logoUrl)
        map["logoUrl"] = logoUrl->toStdString();
    // The offering is written even when it is empty, so a dealer parsed without one gains an
    // "offering" object with slaDays 1 here.
    map["offering"] = offering.toMap();
    ordered_json policies = ordered_json::array();
    for (const BrandPolicy &policy : brandPolicies)
        policies.push_back(policy.toMap());
    map["brandPolicies"] = std::move(policies);
    map["lowStock"] = lowStock;
    if (shortageNotice)
        map["shortageNotice"] = shortageNotice->toMap();
    return map;
}

// The pointer leads into brandPolicies, so it holds only while this summary lives and that vector
// is unchanged.
const BrandPolicy *DealerSummary::policyFor(const QString &brandId) const
{
    for (const BrandPolicy &policy : brandPolicies) {
        if (policy.brandId == brandId)
            return &policy;
    }
    return nullptr;
}

// Say brand A is accepted and sold new, B is accepted but not sold new, and C has no policy.
// "new_cylinder" then gives A, and any other kind gives A and B.
std::vector<CylinderBrandModel>
DealerSummary::eligibleBrandsFor(const QString &kind,
                                 const std::vector<CylinderBrandModel> &brands) const
{
    std::vector<CylinderBrandModel> eligible;
    for (const CylinderBrandModel &brand : brands) {
        const BrandPolicy *policy = policyFor(brand.id);
        // A brand the dealer has no policy for is treated like one it refuses.
        if (!policy || !policy->accepted)
            continue;
        if (kind == u"new_cylinder" && !policy->sellsNew)
            continue;
        eligible.push_back(brand);
    }
    return eligible;
}

}  // namespace vorna
