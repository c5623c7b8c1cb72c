/*
 * Builds the staff member's stock page and the stock ledger page when their routes open. Each
 * factory looks up the provided StaffIdentity from the parent widget, takes the dealer id from it
 * and hands that id to newly made cubits, which the page then owns. A page keeps the dealer it was
 * opened with, even if the identity later answers another id.
 */
#include "stock_routes.h"

#include "presentation/my_stock_page.h"
#include "presentation/stock_entry_cubit.h"
#include "presentation/stock_ledger_cubit.h"
#include "presentation/stock_ledger_page.h"
#include "presentation/stock_pending_cubit.h"

#include "features/stock/api/stock_routes.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/user_type/staff_identity.h"

namespace vorna {

namespace {

// The dealer of the active membership, read once when a page opens.
QString stockDealerId(const QWidget *parent)
{
    // Gives an empty id when no identity is provided or its dealerId callback is unset.
    const StaffIdentity *identity = ProviderScope::find<StaffIdentity>(parent);
    return identity && identity->dealerId ? identity->dealerId() : QString();
}

}  // namespace

void addStockRoutes(RouteTable &routes)
{
    routes.add(kMyStockRoute, [](QWidget *parent) {
        const QString dealerId = stockDealerId(parent);
        return new MyStockPage(std::make_unique<StockPendingCubit>(dealerId),
                               std::make_unique<StockEntryCubit>(dealerId), parent);
    });
    routes.add(kStockLedgerRoute, [](QWidget *parent) {
        // Read once into a local, so the three cubits work for the same dealer.
        const QString dealerId = stockDealerId(parent);
        return new StockLedgerPage(std::make_unique<StockLedgerCubit>(dealerId),
                                   std::make_unique<StockPendingCubit>(dealerId),
                                   std::make_unique<StockEntryCubit>(dealerId), parent);
    });
}

void registerStockFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addStockRoutes);
}

}  // namespace vorna
