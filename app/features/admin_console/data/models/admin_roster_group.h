#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// A merchant's delivery agent on the roster.
struct AdminRosterAgent final
{
    QString name{};
    bool onDuty = false;  // only for the JSON true
    bool stuck = false;   // only for the JSON true
    std::optional<QString> stuckOrderId{};
    std::optional<QString> stuckOrderNumber{};
    // A JSON number cut to its whole part; any other kind fails.
    std::optional<qint64> minutesStuck{};

    static AdminRosterAgent fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminRosterAgent &) const = default;
};

// One merchant and its agents, in the server's order; agents that are no objects are skipped.
struct AdminRosterGroup final
{
    QString dealerId{};
    QString dealerName{};
    std::vector<AdminRosterAgent> agents{};

    static AdminRosterGroup fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminRosterGroup &) const = default;
};

// The answer's "groups": none when missing or no list; an element that is no object fails.
std::vector<AdminRosterGroup> adminRosterOf(const nlohmann::ordered_json &answer);

}  // namespace vorna
