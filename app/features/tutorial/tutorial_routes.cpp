#include "tutorial_routes.h"

#include "features/tutorial/presentation/tutorial_page.h"

#include "core/navigation/route_table.h"

namespace vorna {

void addTutorialRoutes(RouteTable &routes)
{
    routes.add(QStringLiteral("/TutorialPage"), [](const RouteState &state, QWidget *parent) {
        const UserType *role = std::any_cast<UserType>(&state.extra);
        return new TutorialPage(role ? std::optional<UserType>(*role) : std::nullopt, parent);
    });
}

}  // namespace vorna
