/*
 * Adds the signature page to the app's routes, with a builder that makes a new page and a new
 * cubit on each call, so visits share no state.
 */
#include "signature_routes.h"

#include "presentation/my_signature_cubit.h"
#include "presentation/my_signature_page.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addSignatureRoutes(RouteTable &routes)
{
    routes.add(kMySignatureRoute, [](QWidget *parent) {
        return new MySignaturePage(std::make_unique<MySignatureCubit>(), parent);
    });
}

void registerSignatureFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addSignatureRoutes);
}

}  // namespace vorna
