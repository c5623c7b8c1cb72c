#pragma once

#include "admin_coverage_lead.h"

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// A place where households wait for a merchant, with the shop owners there who offered to
// become one.
struct AdminDemandHotspot final
{
    QString label{};
    // "center" {"lat", "lng"}; 0 when missing. hasCenter: both were sent, so the place can be
    // shown on a map.
    double latitude = 0;
    double longitude = 0;
    bool hasCenter = false;
    qint64 waiting = 0;
    std::optional<QDateTime> lastRequestAt{};  // local time
    std::vector<AdminCoverageLeadModel> leads{};

    // A number field ("lat", "lng", "waiting") of another kind fails, as does a lead that is
    // no object.
    static AdminDemandHotspot fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminDemandHotspot &) const = default;
};

// The answer's "items": none when missing or no list; an element that is no object fails.
std::vector<AdminDemandHotspot> adminDemandHotspotsOf(const nlohmann::ordered_json &answer);

}  // namespace vorna
