#pragma once

namespace vorna {

class FeatureRegistry;

// The price administration's pages of the role pages' library: the sync information and the depot coordinates.
void registerNocAdminPages(FeatureRegistry &registry);

}  // namespace vorna
