#pragma once

#include <QString>

namespace vorna {

// What the all-items page lists.
enum class DevicesListKind { devices, credentials, notificationIds };

QString devicesListKindName(DevicesListKind kind);
// The kind of exactly that name; any other text, or none, gives devices.
DevicesListKind devicesListKindFrom(const QString &name);

}  // namespace vorna
