#pragma once

#include "core/widget/map/geo_point.h"

#include <nlohmann/json_fwd.hpp>

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// Another merchant's service area, shown for reference while one is drawn.
struct AdminServiceAreaOutline final
{
    // Reads a "serviceArea" value into its ring without the closing repeat, or none.
    using RingReader = std::optional<QList<GeoPoint>> (*)(const nlohmann::ordered_json &);

    QString id{};
    QString displayName{};
    QList<GeoPoint> ring{};  // 3 or more corners

    // The mean of the latitudes and, apart, of the longitudes.
    GeoPoint center() const;

    // None when the ring reader gives none or fewer than 3 corners.
    static std::optional<AdminServiceAreaOutline> fromMap(const nlohmann::ordered_json &map,
                                                          RingReader readRing);

    bool operator==(const AdminServiceAreaOutline &) const = default;
};

// The outlines of the answer's "items" in its order, those without a usable ring left out;
// an answer that is no object fails, as does an element that is no object; "items" missing
// or no list gives none.
std::vector<AdminServiceAreaOutline> adminServiceAreaOutlinesOf(
    const nlohmann::ordered_json &answer, AdminServiceAreaOutline::RingReader readRing);

}  // namespace vorna
