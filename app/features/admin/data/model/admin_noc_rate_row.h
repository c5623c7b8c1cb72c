#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace vorna {

// One NOC rate: the ceiling of the refill price in a district from a date on.
struct AdminNocRateRow final
{
    QString id{};
    QString district{};
    qint64 maxPrice = 0;
    std::optional<QDateTime> effectiveFrom{};
    QString source{};

    // Throws ModelFormatError when maxPrice is not a number.
    static AdminNocRateRow fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminNocRateRow &) const = default;
};

}  // namespace vorna
