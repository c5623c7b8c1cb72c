#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <vector>

namespace vorna {

// A partnership lead: someone who offered to become a merchant, the place they propose and
// whether a merchant already serves it.
struct AdminCoverageLeadModel final
{
    QString id{};  // "_id", else "id"
    QString contactName{};
    QString contactPhone{};
    QString areaLabel{};
    QString state{};                  // "new", "seen" or "contacted"
    // "no_dealer", "blocked_dealer", "covered" or "unknown"
    QString coverage = QStringLiteral("unknown");
    QString note{};
    QString shopName{};

    bool isContacted() const { return state == u"contacted"; }

    static AdminCoverageLeadModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminCoverageLeadModel &) const = default;
};

// One page of leads: the answer's "items" (none when missing or no list; an element that is
// no object fails) and whether the platform says a further page exists ("hasMore" true).
struct AdminCoverageLeadPage final
{
    std::vector<AdminCoverageLeadModel> items{};
    bool hasMore = false;

    static AdminCoverageLeadPage fromMap(const nlohmann::ordered_json &answer);

    bool operator==(const AdminCoverageLeadPage &) const = default;
};

}  // namespace vorna
