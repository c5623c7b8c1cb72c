/*
 * Binds the two address paths to functions that build their pages under the given parent, and
 * hands the entry page its photo upload as a plain function. The registry receives
 * addSettingRoutes itself, so the routes are added when that function is called.
 */
#include "setting_routes.h"

#include "core/feature/feature_registry.h"

#include "features/setting/api/saved_addresses_repository.h"
#include "features/setting/presentation/saved_addresses_page.h"
#include "features/setting/presentation/your_address_page.h"

#include "core/navigation/core_routes.h"
#include "core/navigation/route_table.h"
#include "features/setting/api/setting_routes.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

// The building photo's multipart upload.
QCoro::Task<std::optional<QString>> uploadAddressPhoto(QString id, PickedPicture picture)
{
    // The picture (its temporary file) lives in this frame until the upload ends.
    const SavedAddressesRepository repository;
    co_return co_await repository.uploadAddressPhoto(id, picture.path());
}

}  // namespace

void addSettingRoutes(RouteTable &routes)
{
    routes.add(kSavedAddressesRoute,
               [](const RouteState &, QWidget *parent) { return new SavedAddressesPage(parent); });
    routes.add(kYourAddressRoute,
               [](const std::optional<nlohmann::ordered_json> &argument, QWidget *parent) {
                   // A missing argument becomes a default-constructed JSON value, which is null
                   // and not an empty object, so the page must accept null. An argument such as
                   // {"mode": "add"} passes through unchanged.
                   return new YourAddressPage(argument.value_or(nlohmann::ordered_json()),
                                              uploadAddressPhoto, parent);
               });
}

void registerSettingFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addSettingRoutes);
}

}  // namespace vorna
