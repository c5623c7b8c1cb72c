#pragma once

#include "todo_patch.h"

#include "features/todos/data/models/todo_model.h"

#include "core/network/api_repository.h"

#include <QCoro/QCoroTask>

#include <vector>

namespace vorna {

// The to-do endpoints of the user's lists, one list per role. A plain value; every failure
// reaches the caller.
class TodosRepository final : public ApiRepository<TodosRepository>
{
public:
    TodosRepository() = default;

    // GET "/me/todos"?role=…, past the memory cache: the answer's "items" when it is a list.
    QCoro::Task<std::vector<TodoModel>> list(TodoRole role) const;
    // POST "/me/todos": the new to-do.
    QCoro::Task<TodoModel> add(TodoRole role, QString dueDate, QString text) const;
    // PATCH "/me/todos/:id" with the patch's fields.
    QCoro::Task<TodoModel> update(QString id, TodoPatch patch) const;
    // DELETE "/me/todos/:id".
    QCoro::Task<void> remove(QString id) const;
};

}  // namespace vorna
