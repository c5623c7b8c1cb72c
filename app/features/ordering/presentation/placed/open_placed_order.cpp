#include "open_placed_order.h"

#include "features/order/api/order_v2_model.h"

#include "core/bloc/owner.h"
#include "core/navigation/deferred_page.h"
#include "core/navigation/vorna_navigator.h"
#include "core/utils/vorna_haptics.h"
#include "features/ordering/api/ordering_routes.h"

namespace vorna {

void openPlacedOrder(QWidget *page, const OrderV2Model &order)
{
    VornaNavigator *navigator = VornaNavigator::of(page);
    // The page is the top one, or what the role library's loader on top shows.
    if (!navigator || DeferredPage::shownPage(navigator->currentPage()) != page)
        return;
    launch(VornaHaptics::confirmSequence());
    navigator->replace(kOrderSuccessRoute, order);
}

}  // namespace vorna
