/*
 * Puts a number field and two buttons into a sheet and hands the outcome back through
 * VornaSheet::pop. ask() wraps the body in a builder and awaits the sheet. Cancel pops without a
 * value, so the caller's optional is empty, while OK pops what parseDays makes of the text at that
 * moment.
 */
#include "reminder_days_sheet.h"

#include "features/reminder/presentation/reminder_interval.h"

#include "core/widget/buttons/cus_button.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/vorna_sheet.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorna {

ReminderDaysSheet::ReminderDaysSheet(int days, QWidget *parent)
    : VornaSheetBody({}, parent)
    , m_field(
          new CusTextForm({.hint = QStringLiteral("0–365"), .keyboardType = KeyboardType::number}))
    , m_cancel(new CusButton({.labelKey = &l10n::cancel,
                              .outlined = true,
                              .onPressed = [this] { VornaSheet::pop(this); }}))
    , m_ok(new CusButton({.labelKey = &l10n::ok, .onPressed = [this] {
                              VornaSheet::pop(this, reminder_interval::parseDays(m_field->text()));
                          }}))
{
    column()->addWidget(
        new KitText({.key = &l10n::reminderIntervalDays,
                     .style = TextLook{TextStyleName::lgSemibold, ColorRole::textPrimary}}));
    m_field->setTextColor(ColorRole::textPrimary);
    // The number goes in as given, with no clamp here; the range is applied by parseDays when OK
    // is pressed.
    m_field->setText(QString::number(days));
    auto *row = new QHBoxLayout;
    row->setSpacing(Spacing::s12);
    row->addWidget(m_field, 1);
    row->addWidget(new KitText(
        {.key = &l10n::days, .style = TextLook{TextStyleName::mdRegular, ColorRole::textPrimary}}));
    column()->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(Spacing::s12);
    buttons->addWidget(m_cancel, 1);
    buttons->addWidget(m_ok, 1);
    actions()->addLayout(buttons);
    // Enter runs the very callback of OK, so both ways out parse alike. Without an inner line
    // edit, Enter simply stays unconnected.
    if (auto *line = m_field->findChild<QLineEdit *>())
        connect(line, &QLineEdit::returnPressed, m_ok, [this] { m_ok->args().onPressed(); });
}

// Called from showEvent rather than the constructor, because ask() creates the body without a
// parent and the localizations are looked up through the widget.
void ReminderDaysSheet::readTextKeys()
{
    if (AppLocalizations::of(this))
        m_field->setAccessibleName(l10n::reminderIntervalDays(this));
}

void ReminderDaysSheet::showEvent(QShowEvent *event)
{
    readTextKeys();
    m_field->setFocus();
    VornaSheetBody::showEvent(event);
}

QCoro::Task<std::optional<int>> ReminderDaysSheet::ask(QWidget *context, int days)
{
    const VornaSheetBuilder builder = [days](VornaSheet &) -> QWidget * {
        return new ReminderDaysSheet(days);
    };
    co_return co_await showVornaSheet<int>(context, builder);
}

}  // namespace vorna
