#pragma once

#include "features/loyalty/api/loyalty_repository.h"

#include "core/bloc/paged_list_cubit.h"

#include <vector>

namespace vorna {

// The whole points ledger, twenty movements a page as the summary reads them: the latest
// first-page read wins, and a further page that answers after the list was read again (a
// pull to refresh, reloadFresh()) is dropped rather than appended to the fresh list.
class LoyaltyHistoryCubit final : public PagedListCubit<LoyaltyLedgerItem, LoyaltyRepository>
{
public:
    static constexpr int kPageSize = 20;

    explicit LoyaltyHistoryCubit(LoyaltyRepository repository = {});

    // The three rows shown while the first page loads (made once).
    static const std::vector<LoyaltyLedgerItem> &placeholderRows();
};

}  // namespace vorna
