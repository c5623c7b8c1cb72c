#pragma once

#include <QCoro/QCoroTask>

namespace vorna {

// The to-do notifications as a whole.
class TodoReminders final
{
public:
    // Cancels every to-do notification; never fails.
    static QCoro::Task<void> clearAll();
};

}  // namespace vorna
