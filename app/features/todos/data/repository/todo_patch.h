#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The fields a change of one to-do sends; only those given go into the body.
struct TodoPatch final
{
    std::optional<QString> customerName{};
    std::optional<QString> dueDate{};
    std::optional<QString> dueTime{};  // "" clears the time
    std::optional<int> priority{};
    std::optional<bool> done{};

    bool isEmpty() const;
    nlohmann::ordered_json toMap() const;

    bool operator==(const TodoPatch &) const = default;
};

}  // namespace vorna
