#include "todo_model.h"

#include "core/network/json_read.h"
#include "core/utils/clock.h"

#include <nlohmann/json.hpp>

#include <QTimeZone>

namespace vorna {

namespace {

// 5 hours 45 minutes, so the Nepalese day begins at 18:15 UTC.
constexpr qint64 kNepalOffsetSeconds = 20700;
constexpr int kDefaultDueHour = 9;

// Gives an invalid date when the text reads neither as a date nor as a timestamp; dueAt turns that
// into no moment.
QDate parseDueDate(const QString &text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid())
        return date;
    const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    return moment.isValid() ? moment.date() : QDate();
}

int partOr(const QString &part, int fallback)
{
    bool ok = false;
    const int value = part.toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

QString todoRoleText(TodoRole role)
{
    switch (role) {
    case TodoRole::merchant:
        return QStringLiteral("merchant");
    case TodoRole::agent:
        return QStringLiteral("agent");
    case TodoRole::customer:
        break;
    }
    return QStringLiteral("customer");
}

QString nepalToday(std::optional<QDateTime> moment)
{
    // Without the change to UTC, date() would read the day in the moment's own zone and the offset
    // would be added on top of it.
    const QDateTime utc = moment.value_or(Clock::current().now()).toUTC();
    const QDate day = utc.addSecs(kNepalOffsetSeconds).date();
    // The zero padding matters: bucketOn compares as text, where an unpadded month 9 would sort
    // after 10.
    return QStringLiteral("%1-%2-%3")
        .arg(day.year())
        .arg(day.month(), 2, 10, QLatin1Char('0'))
        .arg(day.day(), 2, 10, QLatin1Char('0'));
}

TodoModel TodoModel::fromMap(const nlohmann::ordered_json &map)
{
    return TodoModel{.id = json_read::text(map, "id"),
                     .text = json_read::text(map, "text"),
                     .customerName = json_read::text(map, "customerName"),
                     .dueDate = json_read::text(map, "dueDate"),
                     .dueTime = json_read::text(map, "dueTime"),
                     .priority = int(json_read::truncatedInteger(map, "priority").value_or(0)),
                     .done = json_read::trueOnly(map, "done")};
}

// An absent argument keeps the present value, and a given one replaces it even if it is empty, 0
// or false. The id and the text are carried over as they are.
TodoModel TodoModel::copyWith(std::optional<QString> newCustomerName,
                              std::optional<QString> newDueDate, std::optional<QString> newDueTime,
                              std::optional<int> newPriority, std::optional<bool> newDone) const
{
    TodoModel copy = *this;
    if (newCustomerName)
        copy.customerName = *newCustomerName;
    if (newDueDate)
        copy.dueDate = *newDueDate;
    if (newDueTime)
        copy.dueTime = *newDueTime;
    if (newPriority)
        copy.priority = *newPriority;
    if (newDone)
        copy.done = *newDone;
    return copy;
}

std::optional<QDateTime> TodoModel::dueAt() const
{
    const QDate day = parseDueDate(dueDate);
    if (!day.isValid())
        return std::nullopt;
    int hour = kDefaultDueHour;
    int minute = 0;
    const QStringList parts = dueTime.split(QLatin1Char(':'));
    // Without exactly two parts the time stays 09:00. Each part falls back by itself, so "x:15"
    // becomes 09:15.
    if (parts.size() == 2) {
        hour = partOr(parts[0], kDefaultDueHour);
        minute = partOr(parts[1], 0);
    }
    // The day is Nepal's, as the buckets reckon it, whatever zone the device is in.
    const QDateTime midnight(day, QTime(0, 0), QTimeZone(QByteArrayLiteral("Asia/Kathmandu")));
    // Counted in seconds from midnight, "9:30" adds 34200. An hour past 23 runs on into the next
    // day, and the 64-bit product keeps large hours from overflowing.
    return midnight.addSecs(qint64(hour) * 3600 + qint64(minute) * 60);
}

TodoBucket TodoModel::bucketOn(const QString &today) const
{
    // Text order equals date order only if both sides are written as year, month and day with zero
    // padding.
    const int order = QString::compare(dueDate, today);
    if (order < 0)
        return TodoBucket::overdue;
    return order == 0 ? TodoBucket::today : TodoBucket::upcoming;
}

}  // namespace vorna
