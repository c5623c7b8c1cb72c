/*
 * Reads the loyalty summary, its ledger page, tier and daily reward from one JSON object. A
 * wrongly typed number or a malformed ledger element rejects the whole summary, whereas a list,
 * tier or reward of the wrong shape falls back to an empty or default value. Nested objects go to
 * the fromMap of their own types, whose exceptions pass through.
 */
#include "loyalty_summary_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace vorna {

namespace {

using nlohmann::ordered_json;

std::vector<LoyaltyLedgerItem> ledgerPage(const ordered_json &map)
{
    std::vector<LoyaltyLedgerItem> items;
    const ordered_json *list = json_read::member(map, "items");
    if (!list || !list->is_array())
        return items;
    for (const ordered_json &element : *list) {
        if (!element.is_object())
            throw ModelFormatError("items");
        items.push_back(LoyaltyLedgerItem::fromMap(element));
    }
    return items;
}

int pageNumber(const ordered_json &map)
{
    // Checked as 64 bits before the cast, so a huge number cannot wrap into a wrong page. With a
    // 32-bit int, 2147483646 is kept while 2147483647, 0 and -3 become 1, which leaves room to add
    // one.
    const qint64 page = json_read::strictNumberAsInteger(map, "page", 1);
    // A page beyond what the list could hold reads as the first.
    return page < 1 || page > std::numeric_limits<int>::max() - 1 ? 1 : int(page);
}

}  // namespace

LoyaltySummaryModel LoyaltySummaryModel::fromMap(const ordered_json &map)
{
    // Read for their type only: no screen shows them.
    (void)json_read::strictNumberAsInteger(map, "limit", 0);
    (void)json_read::strictNumberAsInteger(map, "total", 0);
    // Either pointer may be null or lead to a value of another type, hence the double check below.
    const ordered_json *tier = json_read::member(map, "tier");
    const ordered_json *reward = json_read::member(map, "dailyReward");
    return {
        .balance = json_read::strictNumberAsInteger(map, "balance", 0),
        .pointsRequiredForRedemption =
            json_read::strictNumberAsInteger(map, "pointsRequiredForRedemption", 0),
        .redemptionDealerCreditNPR =
            json_read::strictNumberAsInteger(map, "redemptionDealerCreditNPR", 0),
        .referralCode = json_read::text(map, "referralCode"),
        .referralApplied = json_read::trueOnly(map, "referralApplied"),
        .items = ledgerPage(map),
        .page = pageNumber(map),
        .hasMore = json_read::trueOnly(map, "hasMore"),
        .tier = tier && tier->is_object() ? std::optional(LoyaltyTier::fromMap(*tier))
                                          : std::nullopt,
        .dailyReward = reward && reward->is_object() ? DailyRewardModel::fromMap(*reward)
                                                     : DailyRewardModel{},
    };
}

}  // namespace vorna
