#pragma once

#include "core/widget/sheets/vorna_sheet_body.h"

#include <QCoro/QCoroTask>

#include <QDate>

#include <optional>

class QCalendarWidget;

namespace vorna {

// A month calendar in a sheet: a day between first and last, starting at selected; a click
// (or Enter) on a day closes the sheet with it.
class StockDayPicker final : public VornaSheetBody
{
    Q_OBJECT

public:
    StockDayPicker(QDate selected, QDate first, QDate last, QWidget *parent = nullptr);

    static QCoro::Task<std::optional<QDate>> show(QWidget *context, QDate selected, QDate first,
                                                  QDate last);

    QCalendarWidget *calendar() const { return m_calendar; }

private:
    QCalendarWidget *m_calendar;
};

}  // namespace vorna
