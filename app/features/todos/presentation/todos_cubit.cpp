/*
 * Drives one role's to-do list: loads it, changes it and passes its entries on to the reminders.
 * Changes and deletes are emitted first and sent afterwards, and a failed one is undone on
 * whatever list is loaded by then; an add shows up only once the server's to-do is there. Writes
 * run through the intents in m_intents, keyed by what they write. The public methods check
 * idleIntent() before they launch a write, and its coroutine calls forgetSettled() once the result
 * is in. Without a loaded list no write starts.
 */
#include "todos_cubit.h"

#include "core/bloc/owner.h"
#include "core/notifications/todo_reminders.h"

#include <QStringList>

#include <algorithm>

namespace vorna {

namespace {

const QString kTodoBodySeparator = QStringLiteral(" · ");

// Done to-dos and those without a valid due date are passed on too, with done set or dueAt empty,
// rather than left out. The body joins text and customer, as in "Send bill · Corner shop", or is
// the text alone when there is no customer.
std::vector<TodoReminder> remindersOf(const std::vector<TodoModel> &todos)
{
    std::vector<TodoReminder> reminders;
    for (const TodoModel &todo : todos) {
        QString body = todo.text;
        if (!todo.customerName.isEmpty())
            body += kTodoBodySeparator + todo.customerName;
        reminders.push_back(
            {.todoId = todo.id, .dueAt = todo.dueAt(), .done = todo.done, .body = body});
    }
    return reminders;
}

// Launched without waiting, so the list on screen does not depend on the reminders. Callers pass
// either a whole loaded list or just the entries they touched.
void syncReminders(const std::vector<TodoModel> &todos)
{
    launch(TodoReminders::sync(remindersOf(todos)));
}

// Gives a vector so that an unknown id is simply empty; undoChange() relies on that to tell that
// there is nothing to put back.
std::vector<TodoModel> entriesOf(const std::vector<TodoModel> &items, const QString &id)
{
    std::vector<TodoModel> found;
    std::copy_if(items.begin(), items.end(), std::back_inserter(found),
                 [&id](const TodoModel &todo) { return todo.id == id; });
    return found;
}

bool holds(const std::vector<TodoModel> &items, const QString &id)
{
    return std::any_of(items.begin(), items.end(),
                       [&id](const TodoModel &todo) { return todo.id == id; });
}

// Where a to-do of before goes back into items: ahead of the first of its followers in before
// that items still holds, else at the end.
std::vector<TodoModel>::iterator placeOf(std::vector<TodoModel> &items,
                                         const std::vector<TodoModel> &before, const QString &id)
{
    // With before A, B, C, D and items now X, A, D, the place for B is found by passing over C,
    // which is gone, and stopping at D: X, A, B, D. An id that before does not hold ends at
    // items.end().
    auto own = std::find_if(before.begin(), before.end(),
                            [&id](const TodoModel &todo) { return todo.id == id; });
    for (auto next = own; next != before.end(); ++next) {
        // The search starts at the to-do itself, which is no follower of its own.
        if (next->id == id)
            continue;
        auto found = std::find_if(items.begin(), items.end(),
                                  [&next](const TodoModel &todo) { return todo.id == next->id; });
        if (found != items.end())
            return found;
    }
    return items.end();
}

}  // namespace

TodosCubit::TodosCubit(TodoRole role, TodosRepository repository, Today today)
    : Cubit(TodosInitial{})
    , m_role(role)
    , m_repository(std::move(repository))
    , m_today(today ? std::move(today) : Today([] { return nepalToday(); }))
{}

void TodosCubit::load()
{
    launch(runLoad());
}

QCoro::Task<void> TodosCubit::reload()
{
    return runLoad();
}

QCoro::Task<void> TodosCubit::runLoad()
{
    const Owner owner = this->owner();
    // Numbers this load. One started later raises m_loadGeneration, so the check after the
    // co_await drops the answer, or the error, of the older load whichever arrives first.
    const quint64 generation = ++m_loadGeneration;
    emit(TodosLoading{});
    const TodosRepository todos = m_repository.ownedBy(owner);
    auto items = co_await owner.attempt(todos.list(m_role));
    if (generation != m_loadGeneration)
        co_return;
    if (!items)
        co_return emit(TodosError{items.error().code()});
    const std::vector<TodoModel> listed = std::move(items).value();
    // The day is asked for after the answer has arrived, so a load that runs across midnight is
    // grouped by the new day. The state is built anew, which sets showCompleted back to false.
    emit(TodosLoaded{.items = listed, .day = m_today()});
    syncReminders(listed);
}

void TodosCubit::add(const QString &text)
{
    const QString trimmed = text.trimmed();
    const TodosLoaded *current = loaded();
    if (!current || trimmed.isEmpty())
        return;
    // The ids are taken before sending, so that readBack() can tell the new to-do from an older
    // one with the same text and day.
    QStringList knownIds;
    for (const TodoModel &todo : current->items)
        knownIds.push_back(todo.id);
    TodoAddWrite write{.repository = m_repository,
                       .role = m_role,
                       .day = m_today(),
                       .text = trimmed,
                       .knownIds = knownIds};
    // The trimmed text is part of the key, so "Call" and " Call " count as the same add.
    const QString key = write.figures();
    if (!idleIntent(key))
        return;
    launch(runAdd(key, std::move(write)));
}

QCoro::Task<void> TodosCubit::runAdd(QString key, TodoAddWrite write)
{
    const Owner owner = this->owner();
    // std::map keeps its elements in place, so this reference stays valid while other keys are
    // added during the co_await. forgetSettled() does not erase an intent that is running.
    WriteIntent &intent = m_intents[key];
    const WriteResult<TodoModel> result = co_await intent.run(owner, std::move(write));
    forgetSettled(key);
    // The state is read again after the wait, as it may have changed. During a load or after a
    // failed one there is no list to add to, and the result is dropped.
    const TodosLoaded *current = loaded();
    if (!current)
        co_return;
    if (!result.written())
        co_return emit(current->copyWith(std::nullopt, std::nullopt, result.code()));
    const TodoModel added = *result.value;
    std::vector<TodoModel> items = current->items;
    // A load that finished in the meantime may already have brought the new to-do; inserting it
    // again would show it twice.
    if (!holds(items, added.id))
        items.insert(items.begin(), added);
    emit(current->copyWith(std::move(items), std::nullopt, std::nullopt, true));
    syncReminders({added});
}

void TodosCubit::edit(const QString &id, std::optional<QString> customerName,
                      std::optional<QString> dueDate, std::optional<QString> dueTime,
                      std::optional<int> priority)
{
    // A name of blanks becomes "", which is still a given field and is sent, unlike a name that
    // was not passed.
    TodoPatch patch{.customerName =
                        customerName ? std::optional(customerName->trimmed()) : std::nullopt,
                    .dueDate = std::move(dueDate),
                    .dueTime = std::move(dueTime),
                    .priority = priority};
    if (patch.isEmpty())
        return;
    // The transform applies the same trimmed values that are sent, so the list shows what the
    // server is asked to store.
    change(id, patch, [patch](const TodoModel &todo) {
        return todo.copyWith(patch.customerName, patch.dueDate, patch.dueTime, patch.priority);
    });
}

void TodosCubit::toggleDone(const QString &id)
{
    const std::optional<TodoModel> todo = find(id);
    if (!todo)
        return;
    // The target value is fixed here and used for both the request and the list, so the two cannot
    // drift apart if the to-do changes later.
    const bool done = !todo->done;
    change(id, TodoPatch{.done = done},
           [done](const TodoModel &entry) { return entry.copyWith({}, {}, {}, {}, done); });
}

// Shared path of edit() and toggleDone(): it shows the result of transform at once and then sends
// patch. The two must describe the same change, since an undo goes by the fields of patch.
void TodosCubit::change(const QString &id, TodoPatch patch, const Transform &transform)
{
    const TodosLoaded *current = loaded();
    if (!current)
        return;
    TodoChangeWrite write{.repository = m_repository, .role = m_role, .id = id, .patch = patch};
    const QString key = write.figures();
    if (!idleIntent(key))
        return;
    // The old entries are copied before the emission, because undoChange() takes the former values
    // from them.
    const std::vector<TodoModel> before = entriesOf(current->items, id);
    std::vector<TodoModel> items;
    for (const TodoModel &todo : current->items)
        items.push_back(todo.id == id ? transform(todo) : todo);
    // Picked out before items is moved into the new state on the next line.
    const std::vector<TodoModel> changed = entriesOf(items, id);
    emit(current->copyWith(std::move(items), std::nullopt, std::nullopt, true));
    syncReminders(changed);
    launch(runChange(key, std::move(write), before));
}

QCoro::Task<void> TodosCubit::runChange(QString key, TodoChangeWrite write,
                                        std::vector<TodoModel> before)
{
    const Owner owner = this->owner();
    // id and patch are copied because write is moved into the intent, and the undo still needs
    // them.
    const QString id = write.id;
    const TodoPatch patch = write.patch;
    WriteIntent &intent = m_intents[key];
    const WriteResult<TodoModel> result = co_await intent.run(owner, std::move(write));
    forgetSettled(key);
    // Success emits nothing, as the list already shows the change; the to-do in the server's
    // answer is not used.
    if (!result.written())
        undoChange(id, patch, before, result.code());
}

void TodosCubit::remove(const QString &id)
{
    const TodosLoaded *current = loaded();
    if (!current || !idleIntent(deleteKey(id)))
        return;
    // The whole list is kept, not just the deleted to-do, because its neighbours tell undoRemove()
    // where it belongs.
    const std::vector<TodoModel> before = current->items;
    std::vector<TodoModel> items;
    std::copy_if(before.begin(), before.end(), std::back_inserter(items),
                 [&id](const TodoModel &todo) { return todo.id != id; });
    emit(current->copyWith(std::move(items), std::nullopt, std::nullopt, true));
    // The reminder is cancelled before the server has answered; undoRemove() hands the to-do to
    // the reminders again if the delete fails.
    launch(TodoReminders::cancel(id));
    launch(runRemove(id, before));
}

QCoro::Task<void> TodosCubit::runRemove(QString id, std::vector<TodoModel> before)
{
    const Owner owner = this->owner();
    const QString key = deleteKey(id);
    WriteIntent &intent = m_intents[key];
    TodoDeleteWrite write{.repository = m_repository, .role = m_role, .id = id};
    const WriteResult<bool> result = co_await intent.run(owner, std::move(write));
    forgetSettled(key);
    if (!result.written())
        undoRemove(id, before, result.code());
}

void TodosCubit::toggleShowCompleted()
{
    if (const TodosLoaded *current = loaded())
        emit(current->copyWith(std::nullopt, !current->showCompleted, std::nullopt, true));
}

// Works on the current list, not on the one from before the change. If an edit of the priority
// from 1 to 3 fails after done was switched on, priority returns to 1 and done stays on.
void TodosCubit::undoChange(const QString &id, const TodoPatch &patch,
                            const std::vector<TodoModel> &before, const QString &code)
{
    const TodosLoaded *current = loaded();
    if (!current || before.empty())
        return;
    // Only the fields this change wrote go back, so that another change of the same to-do
    // that went through meanwhile stays.
    const TodoModel &old = before.front();
    std::vector<TodoModel> items = current->items;
    for (TodoModel &todo : items) {
        if (todo.id != id)
            continue;
        if (patch.customerName)
            todo.customerName = old.customerName;
        if (patch.dueDate)
            todo.dueDate = old.dueDate;
        if (patch.dueTime)
            todo.dueTime = old.dueTime;
        if (patch.priority)
            todo.priority = old.priority;
        if (patch.done)
            todo.done = old.done;
    }
    const std::vector<TodoModel> restored = entriesOf(items, id);
    // Emitted even when the list no longer holds the to-do, so that the error's code still reaches
    // the page.
    emit(current->copyWith(std::move(items), std::nullopt, code));
    syncReminders(restored);
}

void TodosCubit::undoRemove(const QString &id, const std::vector<TodoModel> &before,
                            const QString &code)
{
    const TodosLoaded *current = loaded();
    if (!current)
        return;
    const std::vector<TodoModel> old = entriesOf(before, id);
    std::vector<TodoModel> items = current->items;
    // A load in the meantime may have brought the to-do back already; then it keeps the place and
    // values of that load.
    if (!holds(items, id)) {
        const auto place = placeOf(items, before, id);
        items.insert(place, old.begin(), old.end());
    }
    emit(current->copyWith(std::move(items), std::nullopt, code));
    syncReminders(old);
}

QString TodosCubit::deleteKey(const QString &id)
{
    return QStringLiteral("delete:") + id;
}

std::optional<TodoModel> TodosCubit::find(const QString &id) const
{
    const TodosLoaded *current = loaded();
    if (!current)
        return std::nullopt;
    for (const TodoModel &todo : current->items) {
        if (todo.id == id)
            return todo;
    }
    return std::nullopt;
}

WriteIntent *TodosCubit::idleIntent(const QString &key)
{
    // The lookup creates the intent if the key is new, so a caller that gets a pointer leaves an
    // entry behind until forgetSettled() removes it.
    WriteIntent &intent = m_intents[key];
    return intent.running() ? nullptr : &intent;
}

void TodosCubit::forgetSettled(const QString &key)
{
    const auto found = m_intents.find(key);
    // An intent with something still pending stays in the map, so that the next press with the
    // same key meets that intent and not a fresh one. Settled ones go, which keeps the map from
    // growing with each new text or patch.
    if (found != m_intents.end() && !found->second.running() && !found->second.pending())
        m_intents.erase(found);
}

}  // namespace vorna
