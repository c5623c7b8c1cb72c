/*
 * Feeds the paged list base with claims from the repository's admin read, turning each answer into
 * the page result the base expects.
 */
#include "admin_claims_cubit.h"

namespace vorna {

namespace {

// The last argument is ignored, since the read takes only the page.
QCoro::Task<PageResult<ClaimSummaryModel>> readAdminClaims(ClaimRepository repository, int page,
                                                           int)
{
    ClaimListPage answer = co_await repository.adminClaims(page);
    co_return PageResult<ClaimSummaryModel>{
        .items = std::move(answer.items), .hasMore = answer.hasMore, .page = int(answer.page)};
}

}  // namespace

AdminClaimsCubit::AdminClaimsCubit(ClaimRepository repository)
    : PagedListCubit(std::move(repository), &readAdminClaims, ClaimRepository::kPageLimit)
{}

}  // namespace vorna
