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

// The to-do page's holder: one role's list, changed optimistically. A failed change puts
// back only the to-do it concerned, so changes that succeeded meanwhile stay; the state then
// carries the error's code until the next emission. Every write runs through an intent of
// its own (one per to-do, one per new text), so a second press while one runs sends nothing.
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
    QCoro::Task<void> runChange(QString id, TodoPatch patch, std::vector<TodoModel> before);

    QCoro::Task<void> runRemove(QString id, std::vector<TodoModel> before);
    void change(const QString &id, TodoPatch patch, const Transform &transform);
    std::optional<TodoModel> find(const QString &id) const;
    const TodosLoaded *loaded() const { return state().as<TodosLoaded>(); }
    // The intent under key, made on first use; null while it runs (the press does nothing).
    WriteIntent *idleIntent(const QString &key);
    void forgetSettled(const QString &key);
    // After a failed write of id: the current list with that to-do as it was in before (the
    // list when the write began), put back in its place when reinsert and it is gone, and
    // the code.
    void restore(const QString &id, const std::vector<TodoModel> &before, bool reinsert,
                 const QString &code);

    TodoRole m_role;
    TodosRepository m_repository;
    Today m_today;
    quint64 m_loadGeneration = 0;
    std::map<QString, WriteIntent> m_intents;
};

}  // namespace vorna
