#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

// Shows the delivery credential of an order over context's window; provided above the order
// pages by the application, which joins the feature that owns the sheet.
struct DeliveryQrOpener final
{
    // Keeps nothing itself: one for the process.
    static constexpr bool keptAcrossUsers = true;

    std::function<void(QWidget *context, const QString &orderId)> open{};
};

}  // namespace vorna
