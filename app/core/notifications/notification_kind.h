#pragma once

#include "notification_audience.h"
#include "notification_tap.h"

#include "core/widget/kit/vorna_icon.h"

#include <QString>

#include <optional>
#include <span>

class QWidget;

namespace vorna {

// One row of the catalogue of notification types: the server's type name, the role it
// is meant for (none: every role), what a tap opens and the icon that stands for it.
struct NotificationKind final
{
    QString type;
    std::optional<NotificationAudience> audience;
    NotificationTap tap = NotificationTap::none;
    VornaIcon icon;

    bool operator==(const NotificationKind &) const = default;
};

// The catalogue in its order: a type sent to several audiences has a row for each.
std::span<const NotificationKind> notificationCatalog();

// The first row of type whose audience equals audience (none matches none), else the
// first row of type; none when no row has the type. Types compare exactly.
std::optional<NotificationKind> notificationKindFor(const QString &type,
                                                    std::optional<NotificationAudience> audience);

// The localized name of a catalogue type; any other text as it is.
QString notificationTypeName(const QWidget *context, const QString &type);

}  // namespace vorna
