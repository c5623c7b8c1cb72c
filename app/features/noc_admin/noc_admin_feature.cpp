#include "features/noc_admin/presentation/noc_admin_sync_panel.h"
#include "features/noc_price/api/noc_price_admin_slot.h"
#include "features/noc_price/api/noc_price_cubit.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"

namespace vorna {

// The prices page shows the sync panel to administrators through its slot.
void registerNocAdminFeature(FeatureRegistry &registry)
{
    registry.provideAppWide<NocPriceAdminSlot>([](QWidget *) {
        return std::make_unique<NocPriceAdminSlot>(NocPriceAdminSlot{[](QWidget *page) -> QWidget * {
            NocPriceCubit *prices = ProviderScope::find<NocPriceCubit>(page);
            return new NocAdminSyncPanel(prices, {}, page);
        }});
    });
}

}  // namespace vorna
