#pragma once

#include <QCoro/QCoroTask>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// What the notification of one to-do needs.
struct TodoReminder final
{
    QString todoId;
    std::optional<QDateTime> dueAt;
    bool done = false;
    QString body;
};

// Keeps one local notification per open to-do that is still due. Every failure of the
// notification service is swallowed: a to-do's failure does not stop the next.
class TodoReminders final
{
public:
    // Schedules each open to-do due after now at its moment and cancels the others.
    static QCoro::Task<void> sync(std::vector<TodoReminder> reminders);
    static QCoro::Task<void> cancel(QString todoId);
    // Cancels every to-do notification.
    static QCoro::Task<void> clearAll();
};

}  // namespace vorna
