#include "todos_repository.h"

#include "core/network/api_path.h"
#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

QCoro::Task<std::vector<TodoModel>> TodosRepository::list(TodoRole role) const
{
    // The read-backs in the to-do writes depend on this: a list from the cache could predate the
    // write and make it look as if it had not arrived.
    const ApiServiceV2 client = api().fresh();
    const ordered_json query = {{"role", todoRoleText(role).toStdString()}};
    const ordered_json answer = co_await client.get(QStringLiteral("/me/todos"), query);
    co_return json_read::objects(answer, "items", &TodoModel::fromMap);
}

QCoro::Task<TodoModel> TodosRepository::add(TodoRole role, QString dueDate, QString text) const
{
    const ApiServiceV2 client = api();
    ordered_json body = {{"role", todoRoleText(role).toStdString()},
                         {"text", text.toStdString()},
                         {"dueDate", dueDate.toStdString()}};
    const ordered_json answer = co_await client.post(QStringLiteral("/me/todos"), std::move(body));
    co_return TodoModel::fromMap(answer);
}

QCoro::Task<TodoModel> TodosRepository::update(QString id, TodoPatch patch) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("me"), QStringLiteral("todos"), id});
    const ordered_json answer = co_await client.patch(path, patch.toMap());
    co_return TodoModel::fromMap(answer);
}

QCoro::Task<void> TodosRepository::remove(QString id) const
{
    const ApiServiceV2 client = api();
    const QString path = apiPath({QStringLiteral("me"), QStringLiteral("todos"), id});
    co_await client.del(path);
}

}  // namespace vorna
