#pragma once

#include "day_end_agent_row_model.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace vorna {

// The current business day as the server reckons it: cylinder movements, money, the cash
// each agent still holds, and whether the day is closed.
struct DayEndPositionModel final
{
    // Year, month and day joined by "-".
    QString businessDate{};
    qint64 cylOut = 0;
    qint64 cylIn = 0;
    qint64 notReturned = 0;
    qint64 cashCollected = 0;
    qint64 cashSettled = 0;
    qint64 creditExtended = 0;
    qint64 stillWithAgents = 0;
    qint64 depositsTaken = 0;
    qint64 depositsRefunded = 0;
    qint64 loanGasCash = 0;
    std::vector<DayEndAgentRowModel> agents{};
    bool closed = false;
    // Kept, not shown.
    std::optional<QDateTime> closedAt{};
    // Nothing happened today.
    bool empty = false;

    bool operator==(const DayEndPositionModel &) const = default;

    // Any loan figure is not 0.
    bool hasLoanFigures() const
    {
        return depositsTaken != 0 || depositsRefunded != 0 || loanGasCash != 0;
    }

    // Strict: a present value of the wrong type fails the whole document
    // (ModelFormatError).
    static DayEndPositionModel fromMap(const nlohmann::ordered_json &map);
    // What the skeleton is drawn over while the document loads.
    static DayEndPositionModel placeholder();
};

}  // namespace vorna
