#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// One delivery agent on the day-end document.
struct DayEndAgentRowModel final
{
    QString agentUserId{};
    QString name{};
    QString phone{};
    // Cash collected today, cash still held, delivered orders.
    qint64 collected = 0;
    qint64 unsettled = 0;
    qint64 trips = 0;

    bool operator==(const DayEndAgentRowModel &) const = default;

    // The name, or the phone number when the name is empty.
    QString displayName() const { return name.isEmpty() ? phone : name; }

    // Strict: a number field of another type (and "settled", read and not kept) fails.
    static DayEndAgentRowModel fromMap(const nlohmann::ordered_json &map);
};

}  // namespace vorna
