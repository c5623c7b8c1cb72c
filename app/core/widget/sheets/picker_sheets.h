#pragma once

#include <QCoro/QCoroTask>

#include <QDate>
#include <QTime>

#include <optional>

class QWidget;

namespace vorna {

// The toolkit's pickers as sheets over context's window, with Cancel and OK: the chosen
// value, or none when the sheet is cancelled or dismissed.

// A day from first to last, starting at initial.
QCoro::Task<std::optional<QDate>> showDatePickerSheet(QWidget *context, QDate initial, QDate first,
                                                      QDate last);
// An hour and minute on the 24-hour clock, starting at initial.
QCoro::Task<std::optional<QTime>> showTimePickerSheet(QWidget *context, QTime initial);

}  // namespace vorna
