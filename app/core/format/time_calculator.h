#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>

class QWidget;

namespace vorna {

// How long before now time was: "3 hours ago", "1 week ago", or the `justNow` text under a
// minute and for a time in the future.
QString timeAgo(const QWidget *context, const QDateTime &time);

}  // namespace vorna
