#include "setting_routes.h"

#include "features/setting/presentation/saved_addresses_page.h"
#include "features/setting/presentation/your_address_page.h"

#include "core/navigation/route_table.h"
#include "core/network/api_exception.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

// The building photo's multipart upload.
QCoro::Task<std::optional<QString>> uploadAddressPhoto(QString id, PickedPicture picture)
{
    // Hook: co_return co_await SavedAddressesRepository().uploadAddressPhoto(id, picture.path());
    Q_UNUSED(id);
    Q_UNUSED(picture);
    throw ApiException(0, QStringLiteral("uploadUnavailable"), QString());
    co_return std::nullopt;
}

}  // namespace

void addSettingRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/SavedAddressesPage"),
               [](const RouteState &, QWidget *parent) { return new SavedAddressesPage(parent); });
    routes.add(QStringLiteral("/YourAddressPage"), [](const RouteState &state, QWidget *parent) {
        return new YourAddressPage(state.extraOr<nlohmann::ordered_json>({}), uploadAddressPhoto,
                                   parent);
    });
}

}  // namespace vorna
