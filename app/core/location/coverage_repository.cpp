/*
 * Fetches the service areas, stores each good answer and falls back to the stored one when
 * fetching, parsing or storing throws. fetchCoverageAreas() reports that as a failure code with
 * the stored items, and fetchCoverageItems() passes on the items alone. hasCoverageAtLocation()
 * tests a point against them, and buildPolygons() makes map shapes of them.
 */
#include "coverage_repository.h"

#include "coverage_areas.h"

#include "core/theme/vorna_colors.h"
#include "core/network/api_exception.h"
#include "core/utils/json_parse.h"

#include <nlohmann/json.hpp>

namespace vorna {

using Json = nlohmann::ordered_json;

namespace {

const QString kAreasPath = QStringLiteral("/coverage/areas");
constexpr int kAreaFillAlpha = 0x40;  // 25 %
constexpr int kAreaStrokeWidth = 2;

}  // namespace

CoverageRepository::CoverageRepository() = default;

QCoro::Task<QList<CoverageItem>> CoverageRepository::fetchCoverageItems()
{
    QCoro::Task<CoverageAreas> reading = fetchCoverageAreas();
    const CoverageAreas areas = co_await std::move(reading);
    co_return areas.items;
}

QCoro::Task<CoverageAreas> CoverageRepository::fetchCoverageAreas()
{
    std::optional<QList<CoverageItem>> items;
    QString failure;
    try {
        const Json answer = co_await m_api.get(kAreasPath);
        const Json map = coverageAnswerMap(answer);
        // Parsing comes before storing, so an answer of the wrong shape cannot replace the stored
        // copy.
        items = parseCoverageItems(map);
        // The unwrapped map is stored, since loadFromCache() accepts nothing but an object. The
        // replace handler turns invalid UTF-8 into replacement characters, where the default one
        // would throw.
        m_storage.setCoverageCache(
            QString::fromStdString(map.dump(-1, ' ', false, Json::error_handler_t::replace)));
    } catch (...) {
        // Items may already be set if storing threw; clearing them selects the stored copy below.
        items.reset();
        failure = errorCodeOf(std::current_exception());
    }
    if (!items)
        co_return CoverageAreas{
            .items = loadFromCache(), .fromStoredCopy = true, .failureCode = failure};
    co_return CoverageAreas{.items = *items, .fromStoredCopy = false, .failureCode = {}};
}

QList<CoverageItem> CoverageRepository::loadFromCache() const
{
    const QString cached = m_storage.getCoverageCache();
    if (cached.isEmpty())
        return {};
    try {
        const Json answer = parseJson(cached.toUtf8());
        if (!answer.is_object())
            return {};
        return parseCoverageItems(answer);
    } catch (...) {
        return {};
    }
}

QCoro::Task<bool> CoverageRepository::hasCoverageAtLocation(QString text)
{
    const std::optional<std::pair<double, double>> position = parseLatLng(text);
    // An unreadable position answers false before any request is made.
    if (!position)
        co_return false;
    const QList<CoverageItem> items = co_await fetchCoverageItems();
    for (const CoverageItem &item : items) {
        if (pointInPolygon(position->first, position->second, polygonToLatLngs(item.polygon())))
            co_return true;
    }
    co_return false;
}

bool CoverageRepository::pointInPolygon(double lat, double lng, const QList<GeoPoint> &ring)
{
    if (ring.size() < 3)
        return false;
    bool inside = false;
    // Even-odd rule: each edge crossed on the side of greater longitude flips the result. In a
    // square from 0 to 10, the point (5, 5) crosses one edge and is inside; (5, -5) crosses two
    // and is outside. Starting j at the last point closes the ring.
    for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const double yi = ring[i].latitude();
        const double xi = ring[i].longitude();
        const double yj = ring[j].latitude();
        const double xj = ring[j].longitude();
        // The first test also guards the division: it fails when yi equals yj, as with a repeated
        // closing point.
        if ((yi > lat) != (yj > lat) && lng < (xj - xi) * (lat - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

QList<MapPolygon> CoverageRepository::buildPolygons(const QList<CoverageItem> &items)
{
    QColor fill = VornaColors::brandGold;
    fill.setAlpha(kAreaFillAlpha);
    QList<MapPolygon> polygons;
    for (qsizetype i = 0; i < items.size(); ++i) {
        QList<GeoPoint> ring = polygonToLatLngs(items.at(i).polygon());
        if (ring.size() <= 2)
            continue;
        MapPolygon polygon;
        // The number is the item's index, so skipped items leave gaps: if item 1 has no outline,
        // the ids are coverage_0 and coverage_2.
        polygon.id = QStringLiteral("coverage_") + QString::number(i);
        polygon.points = std::move(ring);
        polygon.fillColor = fill;
        polygon.strokeColor = VornaColors::brandMaroon;
        polygon.strokeWidth = kAreaStrokeWidth;
        polygons.append(std::move(polygon));
    }
    return polygons;
}

}  // namespace vorna
