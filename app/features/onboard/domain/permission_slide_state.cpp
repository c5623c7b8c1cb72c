/*
 * Maps a permission status to the state a slide starts from, and a state to its debug name.
 */
#include "permission_slide_state.h"

namespace vorna {

QString permissionSlideStateDebugName(PermissionSlideState state)
{
    switch (state) {
    case PermissionSlideState::canRequest:
        return QStringLiteral("PermissionSlideState.canRequest");
    case PermissionSlideState::granted:
        return QStringLiteral("PermissionSlideState.granted");
    case PermissionSlideState::denied:
        break;
    }
    // The denied case leaves the switch to end here, so that each path returns a name, even for a
    // value outside the enum.
    return QStringLiteral("PermissionSlideState.denied");
}

PermissionSlideState permissionSlideStateOf(PermissionStatus status)
{
    if (isAllowed(status))
        return PermissionSlideState::granted;
    if (status == PermissionStatus::permanentlyDenied)
        return PermissionSlideState::denied;
    return PermissionSlideState::canRequest;
}

}  // namespace vorna
