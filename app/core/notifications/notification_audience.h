#pragma once

#include "notification_catalog.h"

#include "core/widget/kit/vorna_icon.h"

#include <QColor>
#include <QString>

class QWidget;

namespace vorna::notification_audience {

// How an audience shows: its localized label, its icon and its badge colour (opaque).
QString label(const QWidget *context, NotificationAudience audience);
VornaIcon icon(NotificationAudience audience);
QColor color(NotificationAudience audience);

}  // namespace vorna::notification_audience
