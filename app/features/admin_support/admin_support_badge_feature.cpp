#include "admin_support_badge_feature.h"

#include "features/admin_support/api/admin_support_unread.h"

#include "core/feature/feature_registry.h"
#include "core/navigation/shell_hooks.h"

namespace vorna {

void registerAdminSupportBadgeFeature(FeatureRegistry &registry)
{
    registry.provideAppWide<ShellSupportBadge>(makeShellSupportBadge);
    registry.provideForSession<AdminSupportUnread>();
}

}  // namespace vorna
