#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// A dealer's agent with the cash the agent collected and has not handed over, in rupees.
struct AgentCashPositionModel final
{
    QString agentUserId{};
    QString name{};
    QString phone{};
    qint64 unsettled = 0;
    qint64 trips = 0;
    // All the cash the agent collected; it grows with every delivery paid in cash.
    qint64 collected = 0;

    // Texts in their text form; numbers truncated, 0 when missing; a number field of another
    // kind (also "settled", which is not kept) throws ModelFormatError.
    static AgentCashPositionModel fromMap(const nlohmann::ordered_json &map);

    // The name, or the phone when the name is empty.
    QString displayName() const { return name.isEmpty() ? phone : name; }

    bool operator==(const AgentCashPositionModel &) const = default;
};

}  // namespace vorna
