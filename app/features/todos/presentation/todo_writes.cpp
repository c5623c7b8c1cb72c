/*
 * Describes adding, changing and deleting a to-do as values with the same set of operations:
 * figures() names the write, send() performs it and readBack() looks in the role's list for its
 * effect. An empty result of readBack() means that no trace of the write was found. The coroutines
 * copy the fields they need into locals first, so that nothing after a co_await reads the write
 * object itself.
 */
#include "todo_writes.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vorna {

namespace {

// A field the patch leaves out counts as matching. The comparison is exact, so a text the server
// stored in another form reads as not written.
bool holdsPatch(const TodoModel &todo, const TodoPatch &patch)
{
    return (!patch.customerName || todo.customerName == *patch.customerName) &&
           (!patch.dueDate || todo.dueDate == *patch.dueDate) &&
           (!patch.dueTime || todo.dueTime == *patch.dueTime) &&
           (!patch.priority || todo.priority == *patch.priority) &&
           (!patch.done || todo.done == *patch.done);
}

}  // namespace

QString TodoAddWrite::figures() const
{
    // For example "add:merchant:2026-01-05:Call". knownIds stays out, so the same text for the
    // same day gives the same key even after the list has changed.
    return QStringLiteral("add:") + todoRoleText(role) + QLatin1Char(':') + day + QLatin1Char(':') +
           text;
}

QCoro::Task<TodoModel> TodoAddWrite::send(WriteAttempt) const
{
    const TodosRepository todos = repository;
    const TodoRole listRole = role;
    const QString dueDate = day;
    const QString body = text;
    co_return co_await todos.add(listRole, dueDate, body);
}

QCoro::Task<std::optional<TodoModel>> TodoAddWrite::readBack(WriteAttempt) const
{
    const TodosRepository todos = repository;
    const QString wantedText = text;
    const QString wantedDay = day;
    const QStringList before = knownIds;
    const std::vector<TodoModel> listed = co_await todos.list(role);
    for (const TodoModel &todo : listed) {
        // Text and day alone are not unique. If the list held "Call" as id 4 and the add made id
        // 9, 4 is skipped as known and 9 is returned.
        if (todo.text == wantedText && todo.dueDate == wantedDay && !before.contains(todo.id))
            co_return todo;
    }
    co_return std::nullopt;
}

QString TodoChangeWrite::figures() const
{
    // For example change:7:{"done":true}. Another patch of the same to-do gives another key, so
    // two different changes of it can be under way together.
    return QStringLiteral("change:") + id + QLatin1Char(':') +
           QString::fromStdString(patch.toMap().dump());
}

QCoro::Task<TodoModel> TodoChangeWrite::send(WriteAttempt) const
{
    const TodosRepository todos = repository;
    const QString changedId = id;
    const TodoPatch changed = patch;
    co_return co_await todos.update(changedId, changed);
}

QCoro::Task<std::optional<TodoModel>> TodoChangeWrite::readBack(WriteAttempt) const
{
    const TodosRepository todos = repository;
    const QString wanted = id;
    const TodoPatch changed = patch;
    const std::vector<TodoModel> listed = co_await todos.list(role);
    const auto found = std::find_if(listed.begin(), listed.end(),
                                    [&wanted](const TodoModel &todo) { return todo.id == wanted; });
    // A to-do that is no longer listed and one with a differing value both end as not found.
    if (found != listed.end() && holdsPatch(*found, changed))
        co_return *found;
    co_return std::nullopt;
}

QCoro::Task<bool> TodoDeleteWrite::send(WriteAttempt) const
{
    const TodosRepository todos = repository;
    const QString wanted = id;
    co_await todos.remove(wanted);
    co_return true;
}

QCoro::Task<std::optional<bool>> TodoDeleteWrite::readBack(WriteAttempt) const
{
    const TodosRepository todos = repository;
    const QString wanted = id;
    const std::vector<TodoModel> listed = co_await todos.list(role);
    const bool gone = std::none_of(listed.begin(), listed.end(),
                                   [&wanted](const TodoModel &todo) { return todo.id == wanted; });
    // Not gone is given as no value rather than false, since an empty result is what stands for a
    // write that left no trace.
    co_return gone ? std::optional<bool>(true) : std::nullopt;
}

}  // namespace vorna
