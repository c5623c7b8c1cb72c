/*
 * Maps each More route to a builder that makes a new page under the given parent.
 * registerMorePagesFeature hands addMoreRoutes to the registry, and the builders are added once
 * that function is called with a route table. Only the notification preferences page needs data
 * prepared before it is made.
 */
#include "more_pages_routes.h"

#include "features/more/presentation/deactivate_account_page.h"
#include "features/more/presentation/developer_page.h"
#include "features/more/presentation/employer_info_page.h"
#include "features/more/presentation/notification_prefs_page.h"
#include "features/more/presentation/setting_page.h"
#include "features/more/presentation/watch_page.h"
#include "features/more/presentation/whats_new_page.h"
#include "features/setting/api/address_book.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "core/navigation/tile_routes.h"

namespace vorna {

void addMoreRoutes(RouteTable &routes)
{
    routes.add(kSettingRoute, [](QWidget *parent) { return new SettingPage(parent); });
    routes.add(kNotificationPrefsRoute, [](QWidget *parent) {
        // The address book is looked up from the parent; if none is found, a default address state
        // stands in, so the page can still be made.
        const AddressBook *book = ProviderScope::find<AddressBook>(parent);
        const AddressState address = book ? book->currentAddress() : AddressState{};
        // Trimmed once so that the cubit and the page get the same text: " A " reaches both as
        // "A".
        const QString raw = address.locationRaw.trimmed();
        return new NotificationPrefsPage(
            std::make_unique<NotificationPrefsCubit>(MeRepository(), raw), raw,
            address.location.trimmed(), parent);
    });
    routes.add(kDeactivateAccountRoute,
               [](QWidget *parent) { return new DeactivateAccountPage(parent); });
    routes.add(kEmployerInfoRoute, [](QWidget *parent) { return new EmployerInfoPage(parent); });
    routes.add(kDeveloperRoute, [](QWidget *parent) { return new DeveloperPage(parent); });
    routes.add(kWhatsNewRoute, [](QWidget *parent) { return new WhatsNewPage(parent); });
    routes.add(kWatchRoute, [](QWidget *parent) { return new WatchPage(parent); });
}

void registerMorePagesFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addMoreRoutes);
}

}  // namespace vorna
