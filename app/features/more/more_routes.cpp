/*
 * Gives the app shell its two ways into this feature: one hook works out which More groups to show
 * and can fetch the layout config, the other attaches the listeners for the More actions.
 * registerMoreFeature registers a factory for each hook. The hooks hold callbacks that look up
 * what they need from the widget they are handed, so nothing is bound to a page at registration.
 */
#include "more_routes.h"

#include "features/more/api/more_catalogue_hook.h"
#include "features/more/presentation/more_account_actions.h"
#include "features/more/presentation/more_action_listeners.h"
#include "features/more/presentation/more_catalogue.h"

#include "features/app_version/api/platform_config_repository.h"
#include "features/setting/api/setting_cubit.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/navigation/shell_hooks.h"
#include "core/navigation/vorna_navigator.h"

namespace vorna {

namespace {

// The fetched config is dropped here; the caller learns just whether there was one.
QCoro::Task<bool> cacheMoreLayout()
{
    const std::optional<PlatformShellConfigModel> config =
        co_await PlatformConfigRepository().fetchPublic();
    co_return config.has_value();
}

}  // namespace

void registerMoreFeature(FeatureRegistry &registry)
{
    registry.provideAppWide<ShellMoreCatalogue>([](QWidget *) { return makeMoreCatalogueHook(); });
    registry.provideAppWide<ShellMoreListeners>([](QWidget *) { return makeMoreListenersHook(); });
}

std::unique_ptr<ShellMoreCatalogue> makeMoreCatalogueHook()
{
    return std::make_unique<ShellMoreCatalogue>(ShellMoreCatalogue{
        .groups =
            [](QWidget *context, bool agentMode, UserType role) {
                // Looked up on each call; when no navigator is found for the context, the shared
                // route table is used instead.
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
                // Without a SettingCubit in scope nothing is attached, as the listeners cannot be
                // built without one.
                if (auto *setting = ProviderScope::find<SettingCubit>(shell))
                    new MoreActionListeners(*setting, shell);
            },
    });
}

}  // namespace vorna
