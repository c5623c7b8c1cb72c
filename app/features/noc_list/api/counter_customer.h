#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// A customer the dealer knows, with what that customer usually buys.
struct CounterCustomer final
{
    QString name{};
    QString address{};
    std::optional<QString> kind{};     // the usual line kind
    std::optional<QString> brandId{};  // the usual brand
    std::optional<qint64> qty{};       // the usual quantity

    // "name" and "address" as text ("" when absent), "kind" and "brandId" as text when
    // present, "qty" truncated when it is a number.
    static CounterCustomer fromMap(const nlohmann::ordered_json &map);

    bool operator==(const CounterCustomer &) const = default;
};

}  // namespace vorna
