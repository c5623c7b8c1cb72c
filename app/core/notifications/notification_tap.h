#pragma once

#include <QString>

class QWidget;

namespace vorna {

// What tapping a notification opens; what each opens in each role is the opener's.
enum class NotificationTap {
    order,
    claim,
    businessClaims,
    supportThread,
    adminSupport,
    stock,
    customers,
    credit,
    employer,
    staff,
    home,
    nocPrices,
    demandHotspots,
    coverageQueue,
    systemHealth,
    none,
};

// The localized description of what the target opens ("Opens the order").
QString describe(const QWidget *context, NotificationTap tap);

}  // namespace vorna
