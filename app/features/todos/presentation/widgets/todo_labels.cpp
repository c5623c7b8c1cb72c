/*
 * Turns the stored due date and time strings into dates, times and the label shown on a tile.
 * Parsing and formatting are separate steps, so callers can fall back to the raw text when parsing
 * fails. Today, tomorrow and overdue are judged against the loadedDay passed in and not against
 * the device clock.
 */
#include "todo_labels.h"

#include "core/utils/date_utils.h"
#include "l10n/l10n.h"

#include <QStringList>
#include <QTimeZone>

namespace vorna::todo_labels {

namespace {

const QString kTodoLabelSeparator = QStringLiteral(" · ");

// Noon in Kathmandu of date, which reads as that day in Nepal time.
QDateTime nepalNoon(const QDate &date, const QTime &time = QTime(12, 0))
{
    return QDateTime(date, time, QTimeZone(QByteArrayLiteral("Asia/Kathmandu")));
}

}  // namespace

QDate dateOf(const QString &text)
{
    return QDate::fromString(text, Qt::ISODate);
}

bool isTomorrow(const QDate &date, const QString &loadedDay)
{
    const QDate loaded = dateOf(loadedDay);
    // addDays() carries over month ends, so with "2026-01-31" loaded, 1 February is tomorrow. An
    // unreadable loadedDay makes the answer false.
    return loaded.isValid() && date == loaded.addDays(1);
}

QString shortDate(const QWidget *, const QDate &date)
{
    return formatInKathmandu(nepalNoon(date), QStringLiteral("MMMd"));
}

std::optional<QTime> timeOf(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    // An empty text gives one part and "09:05:00" gives three, so both count as no time.
    if (parts.size() != 2)
        return std::nullopt;
    bool hourOk = false;
    bool minuteOk = false;
    const int hour = parts[0].toInt(&hourOk);
    const int minute = parts[1].toInt(&minuteOk);
    if (!hourOk || !minuteOk)
        return std::nullopt;
    const QTime time(hour, minute);
    // Numbers alone are not enough: "24:00" passes the checks above but is not a valid QTime.
    if (!time.isValid())
        return std::nullopt;
    return time;
}

QString formatTime(const QWidget *, const QTime &time)
{
    // The date only carries the time through the formatter and does not show in the result.
    return formatInKathmandu(nepalNoon(QDate(2026, 1, 1), time), QStringLiteral("jm"));
}

QString two(int number)
{
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

// The bucket decides first, then the tomorrow check, and the short date or raw text is the
// fallback. The overdue word is put before that fallback only. A readable time is added last in
// each case, so an overdue to-do with a time reads as three parts: the word, the date and the
// time.
QString dueLabel(const QWidget *context, const TodoModel &todo, const QString &loadedDay)
{
    const TodoBucket bucket = todo.bucketOn(loadedDay);
    const QDate date = dateOf(todo.dueDate);
    QString label;
    if (bucket == TodoBucket::today) {
        label = l10n::nocRangeToday(context);
    } else if (date.isValid() && isTomorrow(date, loadedDay)) {
        label = l10n::todosTomorrow(context);
    } else {
        label = date.isValid() ? shortDate(context, date) : todo.dueDate;
        if (bucket == TodoBucket::overdue)
            label = l10n::todosOverdue(context) + kTodoLabelSeparator + label;
    }
    if (const std::optional<QTime> time = timeOf(todo.dueTime))
        label += kTodoLabelSeparator + formatTime(context, *time);
    return label;
}

}  // namespace vorna::todo_labels
