/*
 * Ties the dealer's account route to its page. Registration passes on a function that fills the
 * route table, and each opening builds a page that owns a new cubit.
 */
#include "dealer_credit_routes.h"

#include "features/credit/api/credit_account_ref.h"
#include "features/credit/presentation/dealer/dealer_credit_account_cubit.h"
#include "features/credit/presentation/dealer/dealer_credit_account_detail_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addDealerCreditRoutes(RouteTable &routes)
{
    // The argument is a CreditAccountRef, which carries the dealer's id along with the account's.
    routes.add(kDealerCreditAccountDetailRoute,
               [](const CreditAccountRef &account, QWidget *parent) {
                   return new DealerCreditAccountDetailPage(
                       std::make_unique<DealerCreditAccountCubit>(account), parent);
               });
}

void registerDealerCreditFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addDealerCreditRoutes);
}

}  // namespace vorna
