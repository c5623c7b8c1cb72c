#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

// Shows the delivery credential of an order over context's window; provided above the order
// pages by the application, which joins the feature that owns the sheet.
struct DeliveryQrOpener final
{
    std::function<void(QWidget *context, const QString &orderId)> open{};
};

}  // namespace vorna
