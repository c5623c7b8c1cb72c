#pragma once

#include "coverage_item.h"

#include "core/network/api_service_v2.h"
#include "core/utils/get_set_storage.h"
#include "core/widget/map/geo_point.h"
#include "core/widget/map/map_polygon.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vorna {

// The areas as read, and whether they are the stored copy of an earlier answer because the
// platform could not be read (then failureCode says why).
struct CoverageAreas final
{
    QList<CoverageItem> items;
    bool fromStoredCopy = false;
    std::optional<QString> failureCode{};
};

// The dealers' service areas: fetched from the platform, the last answer kept in the
// key-value store for offline use, tested for a point and turned into map polygons.
class CoverageRepository final
{
public:
    CoverageRepository();

    // Never fails: on any failure the areas of the last good answer, or none.
    QCoro::Task<QList<CoverageItem>> fetchCoverageItems();
    // The same, saying when the areas are the stored copy (or none) after a failure.
    QCoro::Task<CoverageAreas> fetchCoverageAreas();
    // text: "latitude,longitude". False for an unreadable position, without a request.
    QCoro::Task<bool> hasCoverageAtLocation(QString text);

    // One polygon per area with three or more corners, id "coverage_" + the item's index.
    static QList<MapPolygon> buildPolygons(const QList<CoverageItem> &items);

private:
    QList<CoverageItem> loadFromCache() const;
    static bool pointInPolygon(double lat, double lng, const QList<GeoPoint> &ring);

    ApiServiceV2 m_api;
    GetSetStorage m_storage;
};

}  // namespace vorna
