/*
 * Hands the registry the three cubits of a session; the composer page later looks up BrandCubit
 * and OrderCreateCubit through its parent widget.
 */
#include "ordering_holders.h"

#include "brand_cubit.h"

#include "features/ordering/presentation/cubit/easy_order_cubit.h"
#include "features/ordering/presentation/cubit/order_create_cubit.h"

#include "core/feature/feature_registry.h"

namespace vorna {

void registerOrderingHolders(FeatureRegistry &registry)
{
    registry.provideForSession<BrandCubit>();
    registry.provideForSession<OrderCreateCubit>();
    registry.provideForSession<EasyOrderCubit>();
}

}  // namespace vorna
