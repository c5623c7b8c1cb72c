#pragma once

#include "notification_catalog.h"

#include "core/widget/kit/vorna_icon.h"

#include <QString>

#include <optional>

class QWidget;

namespace vorna {

// A row of the catalogue as the inbox draws it: the row and the icon that stands for its
// type. Every row converts to its kind.
struct NotificationKind final
{
    NotificationKind(const NotificationCatalogRow &row);  // NOLINT(google-explicit-constructor)

    QString type;
    std::optional<NotificationAudience> audience;
    NotificationTap tap = NotificationTap::none;
    VornaIcon icon;

    bool operator==(const NotificationKind &) const = default;
};

// The icon of a catalogue type, the same for each of its rows; none for any other text.
VornaIcon notificationTypeIcon(const QString &type);

// The localized name of a catalogue type; any other text as it is.
QString notificationTypeName(const QWidget *context, const QString &type);

}  // namespace vorna
