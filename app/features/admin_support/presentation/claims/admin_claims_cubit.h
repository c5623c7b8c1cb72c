#pragma once

#include "features/insurance/api/claim_repository.h"

#include "core/bloc/paged_list_cubit.h"

namespace vorna {

// The claims under review, 20 a page, every page reachable; the latest load wins.
class AdminClaimsCubit final : public PagedListCubit<ClaimSummaryModel, ClaimRepository>
{
public:
    explicit AdminClaimsCubit(ClaimRepository repository = {});
};

}  // namespace vorna
