#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QtGlobal>

#include <memory>
#include <vector>

namespace vorna {

// One row of a loyalty answer as it came (a customer, a grant, a merchant): the pages that
// show them read the fields they need.
using AdminLoyaltyItem = std::shared_ptr<const nlohmann::ordered_json>;

// A page of loyalty customers: "items" (its object elements), "page" (1), "total" (0),
// "hasMore" (only when true); "limit" is not kept.
struct AdminLoyaltyCustomersPageModel final
{
    std::vector<AdminLoyaltyItem> items{};
    qint64 page = 1;
    qint64 total = 0;
    bool hasMore = false;

    static AdminLoyaltyCustomersPageModel fromMap(const nlohmann::ordered_json &map);
};

// A page of manual grants: "items" (object elements), "page" (1), "hasMore" (only when true).
struct AdminLoyaltyGrantsPageModel final
{
    std::vector<AdminLoyaltyItem> items{};
    qint64 page = 1;
    bool hasMore = false;

    static AdminLoyaltyGrantsPageModel fromMap(const nlohmann::ordered_json &map);
};

// The merchants that have loyalty customers: "items" (object elements), "allCustomers" (0).
struct AdminLoyaltyMerchantsModel final
{
    std::vector<AdminLoyaltyItem> items{};
    qint64 allCustomers = 0;

    static AdminLoyaltyMerchantsModel fromMap(const nlohmann::ordered_json &map);
};

// The outcome of a bulk grant: "skipped" (0); "applied" is not kept.
struct AdminLoyaltyBulkResult final
{
    qint64 skipped = 0;

    static AdminLoyaltyBulkResult fromMap(const nlohmann::ordered_json &map);
};

}  // namespace vorna
