#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// The day groups of the open to-dos, in the order the list shows them.
enum class TodoBucket { overdue, today, upcoming };

// The role whose list a to-do belongs to.
enum class TodoRole { customer, merchant, agent };

// The value sent as "role": "customer", "merchant" or "agent".
QString todoRoleText(TodoRole role);

// The calendar day in Nepal (UTC+05:45) of moment (default: now) as the year, "-", the
// two-digit month, "-" and the two-digit day.
QString nepalToday(std::optional<QDateTime> moment = std::nullopt);

// One to-do of the user's list, as the server keeps it.
struct TodoModel final
{
    QString id{};
    QString text{};
    QString customerName{};
    QString dueDate{};  // 2026-01-05
    QString dueTime{};  // 14:30, empty for no time
    int priority = 0;
    bool done = false;

    // Missing texts are "", priority a number truncated (0 when missing), done true only
    // for the boolean true.
    static TodoModel fromMap(const nlohmann::ordered_json &map);

    // id and text never change.
    TodoModel copyWith(std::optional<QString> customerName = std::nullopt,
                       std::optional<QString> dueDate = std::nullopt,
                       std::optional<QString> dueTime = std::nullopt,
                       std::optional<int> priority = std::nullopt,
                       std::optional<bool> done = std::nullopt) const;

    // The due day at dueTime's hour and minute in Nepal time, 09:00 unless dueTime is two
    // parts; hours and minutes carry over into later days. None when dueDate is no date.
    std::optional<QDateTime> dueAt() const;
    // dueDate against today's date text, compared as text.
    TodoBucket bucketOn(const QString &today) const;

    bool operator==(const TodoModel &) const = default;
};

}  // namespace vorna
