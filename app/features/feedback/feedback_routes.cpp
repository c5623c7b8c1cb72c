/*
 * Plugs feedback into the application: its page route, one app-wide cubit and the listener that
 * shows results.
 */
#include "feedback_routes.h"

#include "api/feedback_routes.h"
#include "presentation/feedback_cubit.h"
#include "presentation/feedback_listener.h"
#include "presentation/feedback_page.h"

#include "core/bloc/provider.h"
#include "core/feature/feature_registry.h"
#include "core/navigation/route_table.h"

namespace vorna {

void addFeedbackRoutes(RouteTable &routes)
{
    routes.add(kFeedbackRoute, [](QWidget *parent) { return new FeedbackPage(parent); });
}

void registerFeedbackFeature(FeatureRegistry &registry)
{
    registry.addRoutes(addFeedbackRoutes);
    // The listener created below reads this cubit from the root, so it has to be provided. That
    // listener is a child of root, which therefore deletes it.
    registry.provideAppWide<FeedbackCubit>();
    // The application's one listener: thanks and errors over the screenshot overlay.
    registry.onRootBuilt([](QWidget *root) { new FeedbackListener(read<FeedbackCubit>(root), root); });
}

}  // namespace vorna
