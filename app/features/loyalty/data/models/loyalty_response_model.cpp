/*
 * Reads a dealer's leaderboard, adding the entries in list order without sorting or ranking them
 * again. Their numbers go through wholeNumber, which gives 0 where it finds no usable integer.
 */
#include "loyalty_response_model.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using nlohmann::ordered_json;

// An integer as sent; anything else read as the decimal text of its text form; else 0.
qint64 wholeNumber(const ordered_json &map, const char *key)
{
    const ordered_json *value = json_read::member(map, key);
    if (!value || value->is_null())
        return 0;
    if (value->is_number_integer())
        return json_read::truncatedInteger(map, key).value_or(0);
    bool ok = false;
    // The string "12" gives 12 here, while "12th" or digits beyond 64 bits fail to parse and give
    // 0.
    const qint64 number = json_read::text(map, key).toLongLong(&ok);
    return ok ? number : 0;
}

}  // namespace

LeaderboardEntry LeaderboardEntry::fromMap(const ordered_json &map)
{
    return {.rank = wholeNumber(map, "rank"),
            .phoneNumberMasked = json_read::textOr(map, "phoneNumberMasked", QStringLiteral("***")),
            .totalCylinders = wholeNumber(map, "totalCylinders")};
}

LoyaltyResponseModel LoyaltyResponseModel::fromMap(const ordered_json &map)
{
    LoyaltyResponseModel board;
    const ordered_json *list = json_read::member(map, "leaderboard");
    if (!list || !list->is_array())
        return board;
    for (const ordered_json &element : *list) {
        // Odd numbers inside an entry are forgiven, but one element that is no object rejects the
        // whole board.
        if (!element.is_object())
            throw ModelFormatError("leaderboard");
        board.leaderboard.push_back(LeaderboardEntry::fromMap(element));
    }
    return board;
}

}  // namespace vorna
