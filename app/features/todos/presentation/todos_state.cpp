/*
 * Derives what the page shows from the loaded list: changed copies of the state, the open to-dos
 * of one day group in display order, and the completed ones. Nothing here alters the state it is
 * called on.
 */
#include "todos_state.h"

#include <algorithm>

namespace vorna {

TodosLoaded TodosLoaded::copyWith(std::optional<std::vector<TodoModel>> newItems,
                                  std::optional<bool> newShowCompleted,
                                  std::optional<QString> newErrorCode, bool clearError) const
{
    TodosLoaded copy = *this;
    if (newItems)
        copy.items = std::move(*newItems);
    if (newShowCompleted)
        copy.showCompleted = *newShowCompleted;
    // clearError is checked first, so it wins even when a new code is passed along.
    if (clearError)
        copy.errorCode.reset();
    else if (newErrorCode)
        copy.errorCode = std::move(newErrorCode);
    return copy;
}

std::vector<TodoModel> TodosLoaded::bucket(TodoBucket wanted) const
{
    std::vector<TodoModel> found;
    for (const TodoModel &todo : items) {
        if (!todo.done && todo.bucketOn(day) == wanted)
            found.push_back(todo);
    }
    // Dates and times are compared as text, which follows the calendar only while they keep
    // two-digit parts: "09:00" sorts before "14:30", but "9:00" would not. The stable sort leaves
    // full ties in list order.
    std::stable_sort(found.begin(), found.end(), [](const TodoModel &a, const TodoModel &b) {
        if (const int dates = QString::compare(a.dueDate, b.dueDate); dates != 0)
            return dates < 0;
        const bool aTimed = !a.dueTime.isEmpty();
        const bool bTimed = !b.dueTime.isEmpty();
        // Needed because an empty time would sort ahead of any other as text.
        if (aTimed != bTimed)
            return aTimed;
        if (const int times = QString::compare(a.dueTime, b.dueTime); times != 0)
            return times < 0;
        return a.priority > b.priority;
    });
    return found;
}

std::vector<TodoModel> TodosLoaded::completed() const
{
    std::vector<TodoModel> found;
    std::copy_if(items.begin(), items.end(), std::back_inserter(found),
                 [](const TodoModel &todo) { return todo.done; });
    return found;
}

}  // namespace vorna
