/*
 * Ties the customer's credit routes to their pages. Registration hands the registry a function
 * that fills the route table; the pages are built later, each with a cubit of its own that it
 * takes over.
 */
#include "credit_routes.h"

#include "features/credit/api/my_credit_cubit.h"
#include "features/credit/presentation/buyer/my_credit_account_cubit.h"
#include "features/credit/presentation/buyer/my_credit_account_page.h"
#include "features/credit/presentation/buyer/my_credit_list_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addBuyerCreditRoutes(RouteTable &routes)
{
    routes.add(kMyCreditListRoute, [](const RouteState &, QWidget *parent) {
        return new MyCreditListPage(std::make_unique<MyCreditCubit>(), parent);
    });
    // The route's argument is the account id itself, so whoever opens it must pass a QString.
    routes.add(kMyCreditAccountRoute, [](const QString &accountId, QWidget *parent) {
        return new MyCreditAccountPage(std::make_unique<MyCreditAccountCubit>(accountId), parent);
    });
}

void registerBuyerCreditFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addBuyerCreditRoutes);
}

}  // namespace vorna
