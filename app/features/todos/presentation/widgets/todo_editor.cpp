/*
 * Edits one to-do in place without changing its own copy: every control sends its change to the
 * cubit, and the copy is replaced only through setTodo(). After that showTodo() brings the buttons
 * and chips in line with it. The optional arguments of the cubit's edit() stand, in order, for
 * customer name, date, time and priority, and a call passes nullopt for the ones it is not about.
 * The date and time pickers are coroutines that send their edit after the sheet closes.
 */
#include "todo_editor.h"

#include "todo_labels.h"

#include "features/todos/presentation/todos_cubit.h"

#include "core/bloc/owner.h"
#include "core/frame/vorna_icon_button.h"
#include "core/frame/vorna_text_button.h"
#include "core/theme/kit_metrics.h"
#include "core/widget/buttons/cus_button.h"
#include "core/widget/buttons/cus_filter_chip.h"
#include "core/widget/fields/cus_text_form.h"
#include "core/widget/kit/follow_language.h"
#include "core/widget/kit/kit_divider.h"
#include "core/widget/kit/kit_text.h"
#include "core/widget/sheets/picker_sheets.h"
#include "l10n/app_localizations.h"
#include "l10n/l10n.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vorna {

namespace {

constexpr int kTodoCustomerMaxLength = 80;
constexpr qreal kTodoLabelSpacing = 0.8;
// These limits go to the picker only; a stored due date outside them is still shown on the button.
const QDate kTodoFirstDay(2020, 1, 1);
const QDate kTodoLastDay(2100, 1, 1);

// A label in capitals, a little spaced, above control.
QWidget *labeled(TextKey label, QWidget *control, QWidget *extra = nullptr)
{
    // The box starts without a parent and gets one when its layout becomes part of the editor's.
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(Spacing::s6);
    column->addWidget(
        new KitText({.key = [label](const QWidget *context) -> QString {
                         // The lambda keeps the key and not its text, so each call reads the label
                         // for the context's current language. A label without text becomes an
                         // empty string.
                         return label.read(context).value_or(QString()).toUpper();
                     },
                     .style = TextLook{TextStyleName::xsSemibold, ColorRole::textSecondary},
                     .letterSpacing = kTodoLabelSpacing}));
    // The control takes the spare width and extra keeps its own, as with the clear button beside
    // the time.
    if (extra) {
        auto *row = new QHBoxLayout;
        row->setSpacing(Spacing::s4);
        row->addWidget(control, 1);
        row->addWidget(extra);
        column->addLayout(row);
    } else {
        column->addWidget(control);
    }
    return box;
}

}  // namespace

// The handlers read m_todo.id when they run, so they act on the to-do last passed to setTodo().
// The clear button sends an empty string as the time, which differs from nullopt: it replaces the
// time with nothing, and timeOf() then finds none.
TodoEditor::TodoEditor(TodoModel todo, TodosCubit &cubit, std::function<void()> onClose,
                       QWidget *parent)
    : KitWidget(parent)
    , m_todo(std::move(todo))
    , m_cubit(cubit)
    , m_onClose(std::move(onClose))
    , m_date(new CusButton({.variant = CusButtonVariant::secondary,
                            .outlined = true,
                            .onPressed = [this] { launch(pickDate()); }}))
    , m_time(new CusButton({.variant = CusButtonVariant::secondary,
                            .outlined = true,
                            .onPressed = [this] { launch(pickTime()); }}))
    , m_clearTime(new VornaIconButton(
          {.icon = {.name = QStringLiteral("close")},
           .iconSize = 18,
           .color = ColorRole::textSecondary,
           .side = 36,
           .onTap = [this] { m_cubit.edit(m_todo.id, std::nullopt, std::nullopt, QString()); }}))
    , m_customer(new CusTextForm({.maxLength = kTodoCustomerMaxLength}))
    , m_delete(new VornaTextButton(&l10n::adminRewardVideoDeleteBtn,
                                   [this] { m_cubit.remove(m_todo.id); }))
    , m_done(new CusButton({.labelKey = &l10n::todosDoneBtn, .onPressed = [this] {
                                saveCustomer();
                                if (m_onClose)
                                    m_onClose();
                            }}))
{
    m_customer->setTextColor(ColorRole::textPrimary);
    m_customer->setText(m_todo.customerName);
    // The form wraps a QLineEdit, and the focus and Enter signals come from that inner widget. If
    // none is found, only the Done button and outside calls save the name.
    if (auto *line = m_customer->findChild<QLineEdit *>()) {
        line->installEventFilter(this);
        connect(line, &QLineEdit::editingFinished, this, [this] { saveCustomer(); });
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, Spacing::s8, 0, 0);
    column->setSpacing(Spacing::s12);
    column->addWidget(new KitDivider());

    auto *when = new QHBoxLayout;
    when->setSpacing(Spacing::s12);
    when->addWidget(labeled(&l10n::nocColDate, m_date), 1);
    when->addWidget(labeled(&l10n::todosTimeLbl, m_time, m_clearTime), 1);
    column->addLayout(when);

    column->addWidget(labeled(&l10n::newConversationCustomer, m_customer));

    auto *chips = new QHBoxLayout;
    chips->setSpacing(Spacing::s8);
    // Chips are added in order of level, so the index in m_chips is the priority; showTodo()
    // relies on this. Level 2 is labelled "!!", and level 0 gets a translated word instead.
    for (int level = 0; level <= 3; ++level) {
        // The chip's own new value is ignored: the callback sends its fixed level, and the
        // selection is set again from the to-do in showTodo().
        auto *chip = new CusFilterChip(level == 0 ? QString() : QString(level, QLatin1Char('!')),
                                       m_todo.priority == level, [this, level](bool) {
                                           m_cubit.edit(m_todo.id, std::nullopt, std::nullopt,
                                                        std::nullopt, level);
                                       });
        if (level == 0)
            followLanguage(chip, [chip] { chip->setLabel(l10n::todosPriorityNone(chip)); });
        m_chips.push_back(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    // labeled() takes a widget, so the row of chips needs one to hold its layout.
    auto *chipRow = new QWidget;
    chipRow->setLayout(chips);
    chips->setContentsMargins(0, 0, 0, 0);
    column->addWidget(labeled(&l10n::todosPriorityLbl, chipRow));

    auto *actions = new QHBoxLayout;
    actions->addWidget(m_delete);
    actions->addStretch(1);
    actions->addWidget(m_done);
    column->addLayout(actions);
    // Without localizations this does nothing yet; readTextKeys() calls it again once they can be
    // found.
    showTodo();
}

void TodoEditor::setTodo(const TodoModel &todo)
{
    m_todo = todo;
    // The focus normally sits in the QLineEdit inside the form, hence the ancestor check. Without
    // it, a refresh while someone is typing would overwrite the unsaved name.
    if (!m_customer->hasFocus() && !m_customer->isAncestorOf(QApplication::focusWidget()))
        m_customer->setText(todo.customerName);
    showTodo();
}

void TodoEditor::readTextKeys()
{
    if (!AppLocalizations::of(this))
        return;
    showTodo();
    m_clearTime->setToolTip(l10n::todosNoTime(this));
    m_clearTime->setAccessibleName(l10n::todosNoTime(this));
    m_customer->setHint(l10n::todosCustomerPh(this));
    m_customer->setAccessibleName(l10n::newConversationCustomer(this));
}

void TodoEditor::showTodo()
{
    if (!AppLocalizations::of(this))
        return;
    const QDate date = todo_labels::dateOf(m_todo.dueDate);
    CusButton::Args dateArgs = m_date->args();
    // A due date that cannot be parsed is shown as its raw text, so the button still tells what is
    // stored.
    dateArgs.label = date.isValid() ? todo_labels::shortDate(this, date) : m_todo.dueDate;
    m_date->setArgs(dateArgs);
    const std::optional<QTime> time = todo_labels::timeOf(m_todo.dueTime);
    // The current args are copied and changed, so the variant, the outline and the press handler
    // set in the constructor stay in place.
    CusButton::Args timeArgs = m_time->args();
    timeArgs.labelKey = {};
    timeArgs.label = time ? todo_labels::formatTime(this, *time) : l10n::todosNoTime(this);
    m_time->setArgs(timeArgs);
    // There is something to clear only when the stored time can be read.
    m_clearTime->setVisible(time.has_value());
    // One chip at most is on; a priority outside 0 to 3 leaves them all off.
    for (int level = 0; level < int(m_chips.size()); ++level)
        m_chips[level]->setValue(m_todo.priority == level);
}

void TodoEditor::saveCustomer()
{
    const QString typed = m_customer->text().trimmed();
    // Done, Enter and focus loss all end up here, and the comparison keeps an untouched field from
    // sending an edit. An emptied field sends an empty string, which removes the name, and not
    // nullopt.
    if (typed != m_todo.customerName)
        m_cubit.edit(m_todo.id, typed);
}

bool TodoEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut)
        saveCustomer();
    return KitWidget::eventFilter(watched, event);
}

QCoro::Task<void> TodoEditor::pickDate()
{
    const Owner owner(this);
    const QDate due = todo_labels::dateOf(m_todo.dueDate);
    // A missing or unreadable due date opens the picker on the device's current day.
    const QDate initial = due.isValid() ? due : QDate::currentDate();
    QCoro::Task<std::optional<QDate>> picking =
        showDatePickerSheet(this, initial, kTodoFirstDay, kTodoLastDay);
    const std::optional<QDate> picked = co_await owner.call(std::move(picking));
    // Closing the sheet without a choice sends no edit.
    if (!picked)
        co_return;
    // Month and day are padded so that dateOf() can read the text back as an ISO date: 7 March
    // 2026 becomes "2026-03-07".
    const QString text = QStringLiteral("%1-%2-%3")
                             .arg(picked->year())
                             .arg(todo_labels::two(picked->month()))
                             .arg(todo_labels::two(picked->day()));
    m_cubit.edit(m_todo.id, std::nullopt, text);
}

QCoro::Task<void> TodoEditor::pickTime()
{
    const Owner owner(this);
    // A to-do without a readable time opens the picker at 9:00.
    const QTime initial = todo_labels::timeOf(m_todo.dueTime).value_or(QTime(9, 0));
    QCoro::Task<std::optional<QTime>> picking = showTimePickerSheet(this, initial);
    const std::optional<QTime> picked = co_await owner.call(std::move(picking));
    if (!picked)
        co_return;
    // Five past nine is sent as "09:05", the two-part form that timeOf() accepts.
    m_cubit.edit(m_todo.id, std::nullopt, std::nullopt,
                 todo_labels::two(picked->hour()) + QLatin1Char(':') +
                     todo_labels::two(picked->minute()));
}

}  // namespace vorna
