#pragma once

#include "todo_writes.h"
#include "todos_state.h"

#include "features/todos/data/repository/todos_repository.h"

#include "core/bloc/cubit.h"
#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <optional>

namespace vorna {

// The to-do page's holder: one role's list, changed optimistically. A failed write puts
// back only what it changed of its own to-do, so writes that succeeded meanwhile stay; the state
// then carries the error's code until the next emission. Every write runs through an intent of its
// own (one per change, delete or new text), so the same press again while it runs sends nothing.
class TodosCubit final : public Cubit<TodosState>
{
public:
    using Today = std::function<QString()>;

    // today: the day a load is for; default nepalToday() of the clock.
    explicit TodosCubit(TodoRole role, TodosRepository repository = {}, Today today = {});

    TodoRole role() const { return m_role; }

    void load();
    QCoro::Task<void> reload();
    void add(const QString &text);
    void edit(const QString &id, std::optional<QString> customerName = std::nullopt,
              std::optional<QString> dueDate = std::nullopt,
              std::optional<QString> dueTime = std::nullopt,
              std::optional<int> priority = std::nullopt);
    void toggleDone(const QString &id);
    void remove(const QString &id);
    void toggleShowCompleted();

private:
    using Transform = std::function<TodoModel(const TodoModel &)>;

    QCoro::Task<void> runLoad();
    QCoro::Task<void> runAdd(QString figures, TodoAddWrite write);
    // before: the entries of the to-do when the change began.
    QCoro::Task<void> runChange(QString key, TodoChangeWrite write, std::vector<TodoModel> before);

    QCoro::Task<void> runRemove(QString id, std::vector<TodoModel> before);
    void change(const QString &id, TodoPatch patch, const Transform &transform);
    std::optional<TodoModel> find(const QString &id) const;
    const TodosLoaded *loaded() const { return state().as<TodosLoaded>(); }
    // The intent under key, made on first use; null while it runs (the press does nothing).
    WriteIntent *idleIntent(const QString &key);
    void forgetSettled(const QString &key);
    // After a failed change: the fields it wrote back to their values in before.
    void undoChange(const QString &id, const TodoPatch &patch, const std::vector<TodoModel> &before,
                    const QString &code);
    // After a failed delete: the to-do back in its place of before (the list when the delete
    // began), among what the list holds now.
    void undoRemove(const QString &id, const std::vector<TodoModel> &before, const QString &code);
    static QString deleteKey(const QString &id);

    TodoRole m_role;
    TodosRepository m_repository;
    Today m_today;
    quint64 m_loadGeneration = 0;
    std::map<QString, WriteIntent> m_intents;
};

}  // namespace vorna
