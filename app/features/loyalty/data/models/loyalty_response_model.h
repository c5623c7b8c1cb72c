#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QtGlobal>

#include <vector>

namespace vorna {

// One customer's place on a dealer's leaderboard.
struct LeaderboardEntry final
{
    qint64 rank = 0;
    QString phoneNumberMasked{};
    qint64 totalCylinders = 0;

    // Lenient: rank and totalCylinders are an integer as sent, else the decimal text of
    // their text form, else 0 (so 3.0 is 0); a missing phone is "***".
    static LeaderboardEntry fromMap(const nlohmann::ordered_json &map);

    bool operator==(const LeaderboardEntry &) const = default;
};

// A dealer's leaderboard of GET "/loyalty/leaderboard", in the server's order.
struct LoyaltyResponseModel final
{
    std::vector<LeaderboardEntry> leaderboard{};

    // An element of "leaderboard" that is not an object throws ModelFormatError; a value
    // that is not a list is an empty board. The other keys are not read.
    static LoyaltyResponseModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const LoyaltyResponseModel &) const = default;
};

}  // namespace vorna
