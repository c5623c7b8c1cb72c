#pragma once

#include "notification_catalog.h"

#include <QString>

class QWidget;

namespace vorna {

// The localized description of what the target opens ("Opens the order").
QString describe(const QWidget *context, NotificationTap tap);

}  // namespace vorna
