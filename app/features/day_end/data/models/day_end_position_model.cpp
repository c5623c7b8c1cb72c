/*
 * Turns the server's day-end JSON into a DayEndPositionModel, taking the cylinder and money
 * figures from two nested objects and the agents from a list, and supplies fixed figures to draw
 * while nothing is loaded.
 */
#include "day_end_position_model.h"

#include "core/network/json_read.h"
#include "core/utils/date_utils.h"

namespace vorna {

DayEndPositionModel DayEndPositionModel::fromMap(const nlohmann::ordered_json &map)
{
    const nlohmann::ordered_json &cylinders = json_read::object(map, "cylinders");
    const nlohmann::ordered_json &money = json_read::object(map, "money");
    const auto number = [](const nlohmann::ordered_json &from, const char *key) {
        return json_read::strictNumberAsInteger(from, key, 0);
    };
    // An empty text means the day has no closing time, so it becomes nullopt without reaching the
    // date parser.
    const QString closedAt = json_read::text(map, "closedAt");
    return {.businessDate = json_read::text(map, "businessDate"),
            .cylOut = number(cylinders, "cylOut"),
            .cylIn = number(cylinders, "cylIn"),
            .notReturned = number(cylinders, "notReturned"),
            .cashCollected = number(money, "cashCollected"),
            .cashSettled = number(money, "cashSettled"),
            .creditExtended = number(money, "creditExtended"),
            .stillWithAgents = number(money, "stillWithAgents"),
            .depositsTaken = number(money, "depositsTaken"),
            .depositsRefunded = number(money, "depositsRefunded"),
            .loanGasCash = number(money, "loanGasCash"),
            .agents = json_read::objects(map, "agents", &DayEndAgentRowModel::fromMap),
            .closed = json_read::trueOnly(map, "closed"),
            .closedAt = closedAt.isEmpty() ? std::nullopt : parseUtcFromApi(closedAt),
            .empty = json_read::trueOnly(map, "empty")};
}

DayEndPositionModel DayEndPositionModel::placeholder()
{
    // 28250 still with agents makes the page draw that row in the danger colour and its close
    // button disabled. The loan figures stay 0 and the agents empty, so neither gets rows.
    return {.cylOut = 38,
            .cylIn = 31,
            .notReturned = 7,
            .cashCollected = 64850,
            .cashSettled = 51200,
            .creditExtended = 18400,
            .stillWithAgents = 28250};
}

}  // namespace vorna
