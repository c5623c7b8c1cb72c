#pragma once

#include "features/todos/data/repository/todos_repository.h"

#include "core/bloc/write_intent.h"

#include <QCoro/QCoroTask>

#include <QStringList>

#include <optional>

namespace vorna {

// The to-do writes as a WriteIntent runs them. None carries a key: a lost answer is read
// back from the role's list before anything is sent again.

// A new to-do: found again as one with the same text and day that the list did not hold
// when the add began.
struct TodoAddWrite final
{
    using Value = TodoModel;

    TodosRepository repository;
    TodoRole role = TodoRole::customer;
    QString day;
    QString text;
    QStringList knownIds;

    QString figures() const;
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<TodoModel> send(WriteAttempt attempt) const;
    QCoro::Task<std::optional<TodoModel>> readBack(WriteAttempt attempt) const;
};

// A change of one to-do: found when the listed to-do holds every patched value.
struct TodoChangeWrite final
{
    using Value = TodoModel;

    TodosRepository repository;
    TodoRole role = TodoRole::customer;
    QString id;
    TodoPatch patch;

    QString figures() const;
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<TodoModel> send(WriteAttempt attempt) const;
    QCoro::Task<std::optional<TodoModel>> readBack(WriteAttempt attempt) const;
};

// A deletion: found when the list no longer holds the to-do.
struct TodoDeleteWrite final
{
    using Value = bool;

    TodosRepository repository;
    TodoRole role = TodoRole::customer;
    QString id;

    QString figures() const { return QStringLiteral("delete:") + id; }
    QString keyAt(const QDateTime &) const { return {}; }
    QCoro::Task<bool> send(WriteAttempt attempt) const;
    QCoro::Task<std::optional<bool>> readBack(WriteAttempt attempt) const;
};

}  // namespace vorna
