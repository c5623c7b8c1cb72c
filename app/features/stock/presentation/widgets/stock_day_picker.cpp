/*
 * Shows a month calendar and closes its sheet with the day the user chooses. The caller's first
 * and last days bound the calendar, and both ways of choosing a day lead to the same pop, whose
 * value reaches the caller through the task from show.
 */
#include "stock_day_picker.h"

#include "core/theme/vorna_theme.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/l10n.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

namespace vorna {

StockDayPicker::StockDayPicker(QDate selected, QDate first, QDate last, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_calendar(new QCalendarWidget)
{
    column()->addWidget(
        new KitText({.key = &l10n::nocColDate,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    // The range is set before the selection, because QCalendarWidget keeps the selected date
    // within its minimum and maximum.
    m_calendar->setMinimumDate(first);
    m_calendar->setMaximumDate(last);
    m_calendar->setSelectedDate(selected);
    m_calendar->setGridVisible(false);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setAccessibleName(l10n::nocColDate(parent));
    column()->addWidget(m_calendar);
    // Covers the Enter key, which the clicked signal below does not report.
    connect(m_calendar, &QCalendarWidget::activated, this,
            [this](QDate day) { VornaSheet::pop(this, day); });
    connect(m_calendar, &QCalendarWidget::clicked, this,
            [this](QDate day) { VornaSheet::pop(this, day); });
}

QCoro::Task<std::optional<QDate>> StockDayPicker::show(QWidget *context, QDate selected,
                                                       QDate first, QDate last)
{
    // Passes the sheet's task straight on, so the caller awaits the chosen day itself.
    return showVornaSheet<QDate>(
        context,
        [selected, first, last](VornaSheet &sheet) {
            return new StockDayPicker(selected, first, last, &sheet);
        },
        {.isScrollControlled = true, .showDragHandle = true, .useRootNavigator = true});
}

}  // namespace vorna
