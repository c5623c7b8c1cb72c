#pragma once

#include <QCoro/QCoroTask>

#include <QString>

#include <functional>

class QWidget;

namespace vorna {

// Reads one order and pushes its detail page on the navigator of context, with the order as
// the page's argument. The feature that owns the page provides it above every page; it ends
// false when the order could not be read, and then pushes nothing.
struct OrderDetailOpener final
{
    // Keeps nothing itself: one for the process.
    static constexpr bool keptAcrossUsers = true;

    std::function<QCoro::Task<bool>(QWidget *context, QString orderId)> open{};
};

}  // namespace vorna
