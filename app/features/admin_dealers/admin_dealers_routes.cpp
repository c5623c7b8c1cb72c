/*
 * Wires the merchants' list and the single merchant's page into the route table.
 * registerAdminDealersFeature hands the registry one callback that adds both routes, and the
 * detail route receives makeServiceAreaSection as the maker of its area editor. A save in that
 * editor runs through the cubit it was given and comes back through toldThrough, which turns a
 * result value into a count or an exception.
 */
#include "admin_dealers_routes.h"

#include "features/admin_dealers/api/admin_dealers_routes.h"
#include "presentation/list/admin_dealers_list_page.h"

#include "features/service_area/api/service_area_editor.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

#include <stdexcept>

namespace vorna {

namespace {

// The holder's end of a save as the editor takes it: the count, or a throw.
QCoro::Task<int> toldThrough(QCoro::Task<WriteResult<int>> saving)
{
    const WriteResult<int> result = co_await std::move(saving);
    if (!result.written())
        throw std::runtime_error(result.code().toStdString());
    // A write can succeed without a count; that gives 0, not a failure.
    co_return result.value.value_or(0);
}

}  // namespace

QWidget *makeServiceAreaSection(const AdminDealerModel &dealer, AdminDealerDetailCubit &cubit)
{
    // The save callback keeps this plain pointer, so the cubit has to outlive the last save the
    // editor starts.
    AdminDealerDetailCubit *holder = &cubit;
    return new ServiceAreaEditor(
        {.dealerId = cubit.dealerId(),
         .ring = dealer.serviceArea,
         .shop = dealer.location,
         .save = [holder](QList<GeoPoint> corners, std::optional<GeoPoint> shop) {
             return toldThrough(holder->saveServiceArea(std::move(corners), shop));
         },
         .loadOthers = [] { return AdminDealersRepository().serviceAreas(); }});
}

void addAdminDealersListRoute(RouteTable &routes)
{
    routes.add(kAdminDealersListRoute, [](QWidget *parent) {
        return new AdminDealersListPage(std::make_unique<AdminDealersListCubit>(), parent);
    });
}

void addAdminDealerDetailRoute(RouteTable &routes, AdminDealerDetailPage::AreaSectionFactory areaSection)
{
    // Captured by copy, since the page is made when the route is opened, after this call has
    // returned.
    routes.add(kAdminDealerDetailRoute, [areaSection](const QString &dealerId, QWidget *parent) {
        return new AdminDealerDetailPage(std::make_unique<AdminDealerDetailCubit>(dealerId), areaSection,
                                         parent);
    });
}

void registerAdminDealersFeature(FeatureRegistry &registry)
{
    registry.addRoutes([](RouteTable &routes) {
        addAdminDealersListRoute(routes);
        addAdminDealerDetailRoute(routes, &makeServiceAreaSection);
    });
}

}  // namespace vorna
