#pragma once

#include "core/utils/permission_status.h"

#include <QString>

namespace vorna {

// Where the permission of one onboarding slide stands.
enum class PermissionSlideState { canRequest, granted, denied };

// "PermissionSlideState." and the value's name.
QString permissionSlideStateDebugName(PermissionSlideState state);

// A status read without asking: allowed → granted, permanently denied → denied, anything
// else (denied, restricted, not asked) → canRequest.
PermissionSlideState permissionSlideStateOf(PermissionStatus status);

}  // namespace vorna
