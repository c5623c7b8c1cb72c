/*
 * Adds the partnership page to the route table. registerPartnershipFeature() supplies the address
 * lookup, and addPartnerRoutes() hands it to each page together with a new cubit, so two openings
 * of the page share no state.
 */
#include "partner_routes.h"

#include "features/partnership/presentation/partner_with_vorna_cubit.h"
#include "features/partnership/presentation/partner_with_vorna_page.h"

#include "features/setting/api/address_book.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addPartnerRoutes(RouteTable &routes,
                      std::function<AddressState(const QWidget *context)> currentAddress)
{
    routes.add(kPartnerWithVornaRoute, [currentAddress](const RouteState &, QWidget *parent) {
        return new PartnerWithVornaPage(std::make_unique<PartnerWithVornaCubit>(), currentAddress,
                                        parent);
    });
}

void registerPartnershipFeature(FeatureRegistry &registry)
{
    registry.addRoutes([](RouteTable &routes) {
        addPartnerRoutes(routes, [](const QWidget *context) {
            // Looked up when the page asks, not at registration, so it gives the address of that
            // moment; without a book the state is a default one.
            const AddressBook *book = ProviderScope::find<AddressBook>(context);
            return book ? book->currentAddress() : AddressState{};
        });
    });
}

}  // namespace vorna
