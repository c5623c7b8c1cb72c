#include "features/history/presentation/cubit/history_cubit.h"
#include "features/history/presentation/cubit/history_writes.h"

#include "history_holders.h"

#include "core/feature/feature_registry.h"

namespace vorna {

// Every holder keeps the signed-in user's orders: the session's end erases what they stored.
void registerHistoryHolders(FeatureRegistry &registry)
{
    registry.provideForSession<HistoryCubit>();
    registry.provideForSession<HistoryLinkedCubit>();
    registry.provideForSession<RatingCubit>();
    registry.provideForSession<RequestChangeCubit>();
}

}  // namespace vorna
