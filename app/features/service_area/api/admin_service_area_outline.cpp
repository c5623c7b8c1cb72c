/*
 * Turns a JSON answer into a list of named map outlines and finds a middle point for each. The
 * list function checks the shape of the answer and passes each element to fromMap(), which leaves
 * the ring's format to the reader supplied by the caller.
 */
#include "admin_service_area_outline.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

GeoPoint AdminServiceAreaOutline::center() const
{
    double latitude = 0;
    double longitude = 0;
    for (const GeoPoint &corner : ring) {
        latitude += corner.latitude();
        longitude += corner.longitude();
    }
    // An empty ring divides by 1, giving the point 0, 0 instead of 0/0. Latitudes 10, 10 and 13
    // give 33 / 3 = 11.
    const double count = ring.isEmpty() ? 1 : double(ring.size());
    return GeoPoint(latitude / count, longitude / count);
}

std::optional<AdminServiceAreaOutline>
AdminServiceAreaOutline::fromMap(const nlohmann::ordered_json &map, RingReader readRing)
{
    static const nlohmann::ordered_json kNone;
    const nlohmann::ordered_json *area = json_read::member(map, "serviceArea");
    // A missing area is passed on as JSON null, so the reader decides about it too.
    std::optional<QList<GeoPoint>> ring = readRing(area ? *area : kNone);
    if (!ring || ring->size() < 3)
        return std::nullopt;
    return AdminServiceAreaOutline{.id = json_read::text(map, "id"),
                                   .displayName = json_read::text(map, "displayName"),
                                   .ring = std::move(*ring)};
}

std::vector<AdminServiceAreaOutline> adminServiceAreaOutlinesOf(
    const nlohmann::ordered_json &answer, AdminServiceAreaOutline::RingReader readRing)
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    std::vector<AdminServiceAreaOutline> outlines;
    const nlohmann::ordered_json *items = json_read::member(answer, "items");
    if (!items || !items->is_array())
        return outlines;
    for (const nlohmann::ordered_json &item : *items) {
        // One element of the wrong type fails the whole answer, while an unusable ring only drops
        // its own element.
        if (!item.is_object())
            throw ModelFormatError("items");
        if (std::optional<AdminServiceAreaOutline> outline = AdminServiceAreaOutline::fromMap(item, readRing))
            outlines.push_back(std::move(*outline));
    }
    return outlines;
}

}  // namespace vorna
