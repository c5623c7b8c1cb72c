/*
 * Adds the to-do page to a route table and decides whose list the page opens with. The role is
 * looked up from the parent widget when the page is built, not when the route is registered, so a
 * page built later gets the role in force by then.
 */
#include "todos_routes.h"

#include "features/todos/presentation/todos_cubit.h"
#include "features/todos/presentation/todos_page.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"
#include "core/navigation/tile_routes.h"
#include "core/user_type/active_role.h"

namespace vorna {

namespace {

// The list of the role the user works in, the platform administrator's flag aside.
TodoRole todoRoleFor(const QWidget *context)
{
    // Without an ActiveRole in scope, the user counts as a customer.
    const ActiveRole *identity = ProviderScope::find<ActiveRole>(context);
    switch (identity ? identity->displayUserType() : UserType::customer) {
    case UserType::business:
        return TodoRole::merchant;
    case UserType::member:
        return TodoRole::agent;
    case UserType::admin:
    case UserType::customer:
        break;
    }
    return TodoRole::customer;
}

}  // namespace

void addTodosRoutes(RouteTable &routes)
{
    routes.add(kTodosRoute, [](QWidget *parent) {
        return new TodosPage(std::make_unique<TodosCubit>(todoRoleFor(parent)), parent);
    });
}

void registerTodosFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addTodosRoutes);
}

}  // namespace vorna
