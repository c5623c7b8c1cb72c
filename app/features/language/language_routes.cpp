/*
 * Connects the language feature to the app: a factory for the cubit, the route to its page, and a
 * registration that hands both to the registry.
 */
#include "language_routes.h"

#include "core/feature/feature_registry.h"

#include "features/language/data/repository/language_repository.h"
#include "features/language/presentation/language_cubit.h"
#include "features/language/presentation/language_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"

namespace vorna {

std::unique_ptr<LanguageCubit> makeLanguageCubit()
{
    return std::make_unique<LanguageCubit>(LanguageRepository());
}

void addLanguageRoutes(RouteTable &routes)
{
    routes.add(kLanguageRoute, [](const std::optional<bool> &fromSettings, QWidget *parent) {
        return new LanguagePage(fromSettings.value_or(false), parent);
    });
}

void registerLanguageFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addLanguageRoutes);
    registry.provideAppWide<LanguageCubit>([](QWidget *) { return makeLanguageCubit(); });
    // The cubit's constructor stores under this same key, so both places have to take it from
    // storageKey().
    registry.keepStoredKey(LanguageCubit::storageKey());
}

}  // namespace vorna
