#include "more_routes.h"

#include "features/more/api/more_catalogue_hook.h"
#include "features/more/api/more_routes.h"
#include "features/more/presentation/more_account_actions.h"
#include "features/more/presentation/more_action_listeners.h"
#include "features/more/presentation/more_catalogue.h"
#include "features/more/presentation/deactivate_account_page.h"
#include "features/more/presentation/developer_page.h"
#include "features/more/presentation/employer_info_page.h"
#include "features/more/presentation/notification_prefs_page.h"
#include "features/more/presentation/setting_page.h"
#include "features/more/presentation/watch_page.h"
#include "features/more/presentation/whats_new_page.h"
#include "features/setting/api/address_book.h"

#include "features/app_version/api/platform_config_repository.h"
#include "features/setting/api/setting_cubit.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/navigation/shell_hooks.h"
#include "core/navigation/vorna_navigator.h"

namespace vorna {

namespace {

QCoro::Task<bool> cacheMoreLayout()
{
    const std::optional<PlatformShellConfigModel> config =
        co_await PlatformConfigRepository().fetchPublic();
    co_return config.has_value();
}

}  // namespace

void addMoreRoutes(RouteTable &routes)
{
    routes.add(kSettingRoute, [](QWidget *parent) { return new SettingPage(parent); });
    routes.add(kNotificationPrefsRoute, [](QWidget *parent) {
        const AddressBook *book = ProviderScope::find<AddressBook>(parent);
        const AddressState address = book ? book->currentAddress() : AddressState{};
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

void registerMoreFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addMoreRoutes);
    registry.provideAppWide<ShellMoreCatalogue>([](QWidget *) { return makeMoreCatalogueHook(); });
    registry.provideAppWide<ShellMoreListeners>([](QWidget *) { return makeMoreListenersHook(); });
}

std::unique_ptr<ShellMoreCatalogue> makeMoreCatalogueHook()
{
    return std::make_unique<ShellMoreCatalogue>(ShellMoreCatalogue{
        .groups =
            [](QWidget *context, bool agentMode, UserType role) {
                const VornaNavigator *navigator = VornaNavigator::of(context);
                return visibleMoreGroups(context, moreTileActionsFor(), agentMode, role,
                                         navigator ? navigator->routes() : RouteTable::instance());
            },
        .cacheLayout = cacheMoreLayout,
    });
}

std::unique_ptr<ShellMoreListeners> makeMoreListenersHook()
{
    return std::make_unique<ShellMoreListeners>(ShellMoreListeners{
        .attach =
            [](QWidget *shell) {
                if (auto *setting = ProviderScope::find<SettingCubit>(shell))
                    new MoreActionListeners(*setting, shell);
            },
    });
}

}  // namespace vorna
