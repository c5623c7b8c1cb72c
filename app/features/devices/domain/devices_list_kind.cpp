/*
 * Turns the kind of list into its name and back, so that it can travel as text in a route's query.
 */
#include "devices_list_kind.h"

namespace vorna {

QString devicesListKindName(DevicesListKind kind)
{
    switch (kind) {
    case DevicesListKind::credentials:
        return QStringLiteral("credentials");
    case DevicesListKind::notificationIds:
        return QStringLiteral("notificationIds");
    case DevicesListKind::devices:
        break;
    }
    return QStringLiteral("devices");
}

DevicesListKind devicesListKindFrom(const QString &name)
{
    // devices needs no check here, being the answer when neither name matches.
    for (DevicesListKind kind : {DevicesListKind::credentials, DevicesListKind::notificationIds}) {
        if (name == devicesListKindName(kind))
            return kind;
    }
    return DevicesListKind::devices;
}

}  // namespace vorna
