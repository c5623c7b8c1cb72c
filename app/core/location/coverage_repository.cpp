#include "coverage_repository.h"

#include "core/network/json_text.h"
#include "core/theme/vorna_colors.h"
#include "core/utils/json_parse.h"
#include "core/utils/valid.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace vorna {

using Json = nlohmann::ordered_json;

namespace {

const QString kAreasPath = QStringLiteral("/coverage/areas");
constexpr int kAreaFillAlpha = 0x40;  // 25 %
constexpr int kAreaStrokeWidth = 2;

std::optional<double> decimalNumber(const QString &text)
{
    if (!isDecimalNumber(text))
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

double coordinate(const Json &value)
{
    return value.is_number() ? value.get<double>() : 0.0;
}

}  // namespace

CoverageRepository::CoverageRepository() = default;

Json CoverageRepository::answerMap(const Json &answer)
{
    if (answer.is_object())
        return answer;
    const std::string text = jsonText(answer).toStdString();
    Json decoded = parseJson(QByteArrayView(text.data(), qsizetype(text.size())));
    if (!decoded.is_object())
        throw std::runtime_error("The coverage answer is not a JSON object");
    return decoded;
}

QList<CoverageItem> CoverageRepository::parseItems(const Json &answer)
{
    const Json map = answerMap(answer);
    QList<CoverageItem> items;
    const auto list = map.find("items");
    if (list == map.end())
        return items;
    if (!list->is_array())
        throw std::runtime_error("The coverage items are not a list");
    for (const Json &element : *list) {
        if (!element.is_object())
            throw std::runtime_error("A coverage item is not an object");
        items.append(CoverageItem::fromMap(element));
    }
    return items;
}

QCoro::Task<QList<CoverageItem>> CoverageRepository::fetchCoverageItems()
{
    std::optional<QList<CoverageItem>> items;
    try {
        const Json answer = co_await m_api.get(kAreasPath);
        const Json map = answerMap(answer);
        items = parseItems(map);
        m_storage.setCoverageCache(
            QString::fromStdString(map.dump(-1, ' ', false, Json::error_handler_t::replace)));
    } catch (...) {
        items.reset();
    }
    if (!items)
        co_return loadFromCache();
    co_return *items;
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
        return parseItems(answer);
    } catch (...) {
        return {};
    }
}

std::optional<std::pair<double, double>> CoverageRepository::parseLatLng(const QString &text)
{
    const QStringList parts = text.trimmed().split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> latitude = decimalNumber(parts.at(0).trimmed());
    const std::optional<double> longitude = decimalNumber(parts.at(1).trimmed());
    if (!latitude || !longitude)
        return std::nullopt;
    return std::make_pair(*latitude, *longitude);
}

QList<GeoPoint> CoverageRepository::polygonToLatLngs(const Json &polygon)
{
    QList<GeoPoint> points;
    if (!polygon.is_object())
        return points;
    const auto rings = polygon.find("coordinates");
    if (rings == polygon.end() || !rings->is_array() || rings->empty() ||
        !rings->front().is_array())
        return points;
    for (const Json &position : rings->front()) {
        if (!position.is_array() || position.size() < 2) {
            points.append(GeoPoint(0.0, 0.0));
            continue;
        }
        points.append(GeoPoint(coordinate(position[1]), coordinate(position[0])));
    }
    return points;
}

QCoro::Task<bool> CoverageRepository::hasCoverageAtLocation(QString text)
{
    const std::optional<std::pair<double, double>> position = parseLatLng(text);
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
    for (qsizetype i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const double yi = ring[i].latitude();
        const double xi = ring[i].longitude();
        const double yj = ring[j].latitude();
        const double xj = ring[j].longitude();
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
