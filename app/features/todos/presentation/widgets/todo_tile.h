#pragma once

#include "features/todos/data/models/todo_model.h"

#include "core/widget/kit/kit_pressable.h"

#include <QPointer>

#include <functional>
#include <optional>

namespace vorna {

class KitText;
class TodoCheckCircle;
class TodoEditor;
class TodosCubit;

// One to-do: its check circle, text and due line, with the editor below while expanded. A
// tap elsewhere on it toggles the expansion; a drag towards the start edge past 40 % of its
// width deletes it, as Delete does while it has focus.
class TodoTile final : public KitPressable
{
    Q_OBJECT

public:
    TodoTile(TodoModel todo, QString loadedDay, TodosCubit &cubit,
             std::function<void(const QString &id)> onToggleExpanded, QWidget *parent = nullptr);

    void setTodo(const TodoModel &todo, const QString &loadedDay, bool expanded);
    const TodoModel &todo() const { return m_todo; }
    bool isExpanded() const { return m_editor != nullptr; }
    TodoCheckCircle *checkCircle() const { return m_check; }
    KitText *textLabel() const { return m_text; }
    KitText *dueLabel() const { return m_due; }
    TodoEditor *editor() const { return m_editor; }
    qreal swipeOffset() const { return m_swipe; }

    QString accessibleText() const;
    std::optional<bool> accessibleExpanded() const override { return isExpanded(); }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void readTextKeys() override;

private:
    void showTodo();
    void setSwipe(qreal offset);

    TodoModel m_todo;
    QString m_day;
    TodosCubit &m_cubit;
    QWidget *m_row;
    TodoCheckCircle *m_check;
    KitText *m_text;
    KitText *m_due;
    KitText *m_customer;
    KitText *m_priority;
    QWidget *m_extras = nullptr;
    QPointer<TodoEditor> m_editor;
    std::optional<QPoint> m_pressAt;
    bool m_dragging = false;
    qreal m_swipe = 0;
};

// The 22 px circle that marks a to-do done: filled with a white check while done.
class TodoCheckCircle final : public KitPressable
{
    Q_OBJECT

public:
    TodoCheckCircle(std::function<void()> onTap, QWidget *parent = nullptr);

    void setDone(bool done);
    bool isDone() const { return m_done; }
    std::optional<bool> accessibleChecked() const override { return m_done; }
    QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_done = false;
};

}  // namespace vorna
