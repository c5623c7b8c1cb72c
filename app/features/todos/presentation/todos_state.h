#pragma once

#include "features/todos/data/models/todo_model.h"

#include "core/bloc/variant_state.h"

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

struct TodosInitial final
{
};
struct TodosLoading final
{
};

// The list of one role as loaded for a day in Nepal, which stays the day of the list until
// the next load, also across midnight.
struct TodosLoaded final
{
    std::vector<TodoModel> items{};  // the server's order, newly added first
    QString day{};
    bool showCompleted = false;
    std::optional<QString> errorCode{};

    // The day is kept; the error becomes none with clearError, else the given code, else
    // stays.
    TodosLoaded copyWith(std::optional<std::vector<TodoModel>> items = std::nullopt,
                         std::optional<bool> showCompleted = std::nullopt,
                         std::optional<QString> errorCode = std::nullopt,
                         bool clearError = false) const;

    // The open to-dos of bucket on the day: by due date, timed before untimed, by time, then
    // by priority, highest first.
    std::vector<TodoModel> bucket(TodoBucket bucket) const;
    // The done to-dos in list order.
    std::vector<TodoModel> completed() const;
};

struct TodosError final
{
    QString errorCode;
};

using TodosState = VariantState<TodosInitial, TodosLoading, TodosLoaded, TodosError>;

}  // namespace vorna
