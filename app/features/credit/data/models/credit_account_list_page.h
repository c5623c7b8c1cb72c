#pragma once

#include "features/credit/api/credit_account_model.h"

#include <vector>

namespace vorna {

// One page of a dealer's credit accounts, with totals over every account the filter matches.
struct CreditAccountListPage final
{
    std::vector<CreditAccountModel> items{};
    qint64 page = 1;
    bool hasMore = false;
    qint64 outstandingFiltered = 0;
    qint64 over60Total = 0;
    qint64 lentOutTotal = 0;
    qint64 depositHeldTotal = 0;
    qint64 lentAccounts = 0;

    // Elements of "items" that are no objects are skipped; "hasMore" only when true.
    static CreditAccountListPage fromMap(const nlohmann::ordered_json &map);

    bool operator==(const CreditAccountListPage &) const = default;
};

}  // namespace vorna
