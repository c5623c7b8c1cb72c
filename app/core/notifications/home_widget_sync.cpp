#include "core/notifications/home_widget_sync.h"

namespace vorna {

QCoro::Task<void> HomeWidgetSync::clear()
{
    co_await clearWidgetData();
}

QCoro::Task<void> HomeWidgetSync::clearWidgetData()
{
    co_return;
}

}  // namespace vorna
