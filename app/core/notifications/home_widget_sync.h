#pragma once

#include <QCoro/QCoroTask>

namespace vorna {

// Keeps the home-screen widget's data. The desktop has no home-screen widget, so the
// bridge completes every request without effect.
class HomeWidgetSync final
{
public:
    // Clears the widget's data.
    static QCoro::Task<void> clear();

private:
    static QCoro::Task<void> clearWidgetData();
};

}  // namespace vorna
