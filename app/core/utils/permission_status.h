#pragma once

namespace vorna {

// The permissions the application asks for (location is the plain one, not background).
enum class Permission { camera, notification, location };

// The permission service's answer.
enum class PermissionStatus {
    denied,
    granted,
    restricted,
    limited,
    permanentlyDenied,
    provisional
};

// granted, limited or provisional.
constexpr bool isAllowed(PermissionStatus status)
{
    return status == PermissionStatus::granted || status == PermissionStatus::limited ||
           status == PermissionStatus::provisional;
}

}  // namespace vorna
