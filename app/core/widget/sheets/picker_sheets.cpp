/*
 * Builds two modal sheets, a calendar and a 24-hour time editor, and hands back what the user
 * chose. Each function describes its body in a builder lambda that showVornaSheet runs once the
 * sheet exists, then waits for the sheet to close. The value travels as the result given to
 * VornaSheet::pop, and its type must match the one showVornaSheet is asked for, or the caller gets
 * none.
 */
#include "picker_sheets.h"

#include "vorna_sheet.h"
#include "vorna_sheet_body.h"

#include "core/widget/buttons/cus_button.h"
#include "l10n/l10n.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace vorna {

namespace {

// Cancel and OK side by side in the sheet's footer; OK closes it with what chosen() gives.
template <typename Chosen> void addPickerActions(VornaSheetBody *body, Chosen chosen)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s12);
    auto *cancel = new CusButton({.labelKey = &l10n::cancel,
                                  .outlined = true,
                                  .onPressed = [body] { VornaSheet::pop(body); }},
                                 body);
    // chosen runs at the press, so it reads the picker's value of that moment. The lambda holds
    // plain pointers; the button is a child of body and goes away with it.
    auto *ok = new CusButton(
        {.labelKey = &l10n::ok, .onPressed = [body, chosen] { VornaSheet::pop(body, chosen()); }},
        body);
    row->addWidget(cancel, 1);
    row->addWidget(ok, 1);
    body->actions()->addLayout(row);
}

}  // namespace

QCoro::Task<std::optional<QDate>> showDatePickerSheet(QWidget *context, QDate initial, QDate first,
                                                      QDate last)
{
    const VornaSheetBuilder builder = [initial, first, last](VornaSheet &) -> QWidget * {
        auto *body = new VornaSheetBody({});
        auto *calendar = new QCalendarWidget(body);
        calendar->setDateRange(first, last);
        // The calendar keeps the selection within its range, so an initial day outside it becomes
        // the nearer end.
        calendar->setSelectedDate(initial);
        calendar->setGridVisible(false);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar->setObjectName(QStringLiteral("datePicker"));
        body->column()->addWidget(calendar);
        addPickerActions(body, [calendar] { return calendar->selectedDate(); });
        // A double click or Enter on a day chooses it.
        QObject::connect(calendar, &QCalendarWidget::activated, body,
                         [body](QDate day) { VornaSheet::pop(body, day); });
        calendar->setFocus();
        return body;
    };
    co_return co_await showVornaSheet<QDate>(context, builder);
}

QCoro::Task<std::optional<QTime>> showTimePickerSheet(QWidget *context, QTime initial)
{
    const VornaSheetBuilder builder = [initial](VornaSheet &) -> QWidget * {
        auto *body = new VornaSheetBody({});
        auto *time = new QTimeEdit(initial, body);
        time->setDisplayFormat(QStringLiteral("HH:mm"));
        // Stepping up from hour 23 goes on to 00, and down from 00 to 23.
        time->setWrapping(true);
        time->setAlignment(Qt::AlignCenter);
        time->setObjectName(QStringLiteral("timePicker"));
        QFont large = time->font();
        large.setPointSizeF(large.pointSizeF() * 2);
        time->setFont(large);
        body->column()->addWidget(time);
        // The lambda must return a QTime, since that is the type unpacked from the result below.
        addPickerActions(body, [time] { return time->time(); });
        time->setFocus();
        return body;
    };
    co_return co_await showVornaSheet<QTime>(context, builder);
}

}  // namespace vorna
