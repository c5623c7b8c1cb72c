#pragma once

#include "features/todos/data/models/todo_model.h"

#include "core/widget/kit/kit_widget.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <vector>

namespace vorna {

class CusButton;
class CusFilterChip;
class CusTextForm;
class TodosCubit;
class VornaIconButton;

// The inline editor of an expanded to-do: its day and time through the pickers, the
// customer's name (saved when the field loses focus or is submitted) and the priority.
class TodoEditor final : public KitWidget
{
    Q_OBJECT

public:
    TodoEditor(TodoModel todo, TodosCubit &cubit, std::function<void()> onClose,
               QWidget *parent = nullptr);

    // The to-do as the list now holds it; the customer field keeps what is typed in it.
    void setTodo(const TodoModel &todo);
    const TodoModel &todo() const { return m_todo; }

    CusButton *dateButton() const { return m_date; }
    CusButton *timeButton() const { return m_time; }
    VornaIconButton *clearTimeButton() const { return m_clearTime; }
    CusTextForm *customerField() const { return m_customer; }
    const std::vector<CusFilterChip *> &priorityChips() const { return m_chips; }
    QWidget *deleteButton() const { return m_delete; }
    CusButton *doneButton() const { return m_done; }

    // Sends the typed customer name when it differs from the to-do's.
    void saveCustomer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void readTextKeys() override;

private:
    QCoro::Task<void> pickDate();
    QCoro::Task<void> pickTime();
    void showTodo();

    TodoModel m_todo;
    TodosCubit &m_cubit;
    std::function<void()> m_onClose;
    CusButton *m_date;
    CusButton *m_time;
    VornaIconButton *m_clearTime;
    CusTextForm *m_customer;
    std::vector<CusFilterChip *> m_chips;
    QWidget *m_delete;
    CusButton *m_done;
};

}  // namespace vorna
