#pragma once

#include "features/todos/data/models/todo_model.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

class QWidget;

namespace vorna {

// How a to-do's day and time read on screen.
namespace todo_labels {

// "Today", "Tomorrow", the short date ("Overdue · " before it when overdue) or the raw text,
// then " · " and the time when the to-do has one.
QString dueLabel(const QWidget *context, const TodoModel &todo, const QString &loadedDay);
// Whether date is the calendar day after loadedDay.
bool isTomorrow(const QDate &date, const QString &loadedDay);
// The abbreviated month and the day in the locale's form.
QString shortDate(const QWidget *context, const QDate &date);
// The date of text, or an invalid date.
QDate dateOf(const QString &text);
// Two whole-number parts joined by ":"; none otherwise.
std::optional<QTime> timeOf(const QString &text);
// The time in the locale's form.
QString formatTime(const QWidget *context, const QTime &time);
// The number padded to two digits with "0".
QString two(int number);

}  // namespace todo_labels
}  // namespace vorna
