#pragma once

namespace vorna {

class FeatureRegistry;

// The session's unread count of the support inbox and the shell's badge over it.
void registerAdminSupportBadgeFeature(FeatureRegistry &registry);

}  // namespace vorna
