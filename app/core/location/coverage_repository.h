#pragma once

#include "coverage_item.h"

#include "core/network/api_service_v2.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/map/geo_point.h"
#include "core/widget/map/map_polygon.h"

#include <QCoro/QCoroTask>
#include <nlohmann/json_fwd.hpp>

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace vorna {

// The dealers' service areas: fetched from the platform, the last answer kept in the
// key-value store for offline use, tested for a point and turned into map polygons.
class CoverageRepository final
{
public:
    CoverageRepository();

    // Never fails: on any failure the areas of the last good answer, or none.
    QCoro::Task<QList<CoverageItem>> fetchCoverageItems();
    // text: "latitude,longitude". False for an unreadable position, without a request.
    QCoro::Task<bool> hasCoverageAtLocation(QString text);

    // (latitude, longitude) from "latitude,longitude", blanks allowed around each number.
    static std::optional<std::pair<double, double>> parseLatLng(const QString &text);
    // The outline of a GeoJSON polygon (longitude first); empty when it has none.
    static QList<GeoPoint> polygonToLatLngs(const nlohmann::ordered_json &polygon);
    // One polygon per area with three or more corners, id "coverage_" + the item's index.
    static QList<MapPolygon> buildPolygons(const QList<CoverageItem> &items);
    // The areas of an answer (a map, or a text holding one) under "items". Strict: throws
    // std::runtime_error when the answer, the list or one of its elements has another shape.
    static QList<CoverageItem> parseItems(const nlohmann::ordered_json &answer);

private:
    static nlohmann::ordered_json answerMap(const nlohmann::ordered_json &answer);
    QList<CoverageItem> loadFromCache() const;
    static bool pointInPolygon(double lat, double lng, const QList<GeoPoint> &ring);

    ApiServiceV2 m_api;
    GetSetStorage m_storage;
};

}  // namespace vorna
