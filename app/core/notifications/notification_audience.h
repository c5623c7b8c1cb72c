#pragma once

#include "core/widget/kit/vorna_icon.h"

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace vorna {

// The role a notification is meant for, in the order fromWire tests them.
enum class NotificationAudience { customer, agent, merchant, admin };

namespace notification_audience {

// The server's name: "customer", "agent", "merchant", "admin".
QString wire(NotificationAudience audience);
// The audience whose wire name equals text exactly; none for anything else.
std::optional<NotificationAudience> fromWire(const QString &text);
// "NotificationAudience." and the value's name.
QString debugName(NotificationAudience audience);
QString label(const QWidget *context, NotificationAudience audience);
VornaIcon icon(NotificationAudience audience);
// The badge colour, opaque.
QColor color(NotificationAudience audience);

// The audience of the active role, from the identity's status (the active role without
// the administrator flag) and its role with the flag: agent while the status is member,
// else admin, merchant, agent or customer as the role says (customer when it names none).
NotificationAudience current(const QString &status, const QString &userTypeAsString);

}  // namespace notification_audience

}  // namespace vorna
