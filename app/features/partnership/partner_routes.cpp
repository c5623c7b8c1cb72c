#include "partner_routes.h"

#include "features/partnership/presentation/partner_with_vorna_cubit.h"
#include "features/partnership/presentation/partner_with_vorna_page.h"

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

}  // namespace vorna
