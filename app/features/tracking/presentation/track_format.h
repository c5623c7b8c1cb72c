#pragma once

#include <QString>

class QWidget;

namespace vorna {

// A time to go as the tracking screens write it: "13 min", "1 h 5 min".
QString formatEta(const QWidget *context, qint64 seconds);
// A distance to go: "950 m", "2.6 km".
QString formatDistance(const QWidget *context, qint64 metres);

}  // namespace vorna
