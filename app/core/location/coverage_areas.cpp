/*
 * Turns coverage answers, position texts and GeoJSON outlines into typed values, without network
 * or storage. parseCoverageItems() goes through coverageAnswerMap() first, which is how it takes
 * both a map and a text. Bad input throws in these two, while parseLatLng() returns no value and
 * polygonToLatLngs() an empty list or zero points.
 */
#include "coverage_areas.h"

#include "core/network/json_text.h"
#include "core/utils/json_parse.h"
#include "core/utils/valid.h"

#include <nlohmann/json.hpp>

#include <QStringList>

#include <stdexcept>

namespace vorna {

using Json = nlohmann::ordered_json;

namespace {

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
    // Asking nlohmann for a double from a text or null would throw, so those read as 0.
    return value.is_number() ? value.get<double>() : 0.0;
}

}  // namespace

Json coverageAnswerMap(const Json &answer)
{
    if (answer.is_object())
        return answer;
    const std::string text = jsonText(answer).toStdString();
    Json decoded = parseJson(QByteArrayView(text.data(), qsizetype(text.size())));
    if (!decoded.is_object())
        throw std::runtime_error("The coverage answer is not a JSON object");
    return decoded;
}

QList<CoverageItem> parseCoverageItems(const Json &answer)
{
    const Json map = coverageAnswerMap(answer);
    QList<CoverageItem> items;
    const auto list = map.find("items");
    // A missing list means no areas; one that is present but not an array throws.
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

std::optional<std::pair<double, double>> parseLatLng(const QString &text)
{
    const QStringList parts = text.trimmed().split(u',');
    // Exactly two parts are needed: an empty text gives one and "35.7,51.4,10" three, and both are
    // refused.
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<double> latitude = decimalNumber(parts.at(0).trimmed());
    const std::optional<double> longitude = decimalNumber(parts.at(1).trimmed());
    if (!latitude || !longitude)
        return std::nullopt;
    return std::make_pair(*latitude, *longitude);
}

QList<GeoPoint> polygonToLatLngs(const Json &polygon)
{
    QList<GeoPoint> points;
    if (!polygon.is_object())
        return points;
    const auto rings = polygon.find("coordinates");
    if (rings == polygon.end() || !rings->is_array() || rings->empty() ||
        !rings->front().is_array())
        return points;
    // Only the first ring is read, the outer one in GeoJSON; later rings, its holes, are left out.
    for (const Json &position : rings->front()) {
        if (!position.is_array() || position.size() < 2) {
            // A malformed position keeps its slot, so the points match the ring's positions in
            // number and order.
            points.append(GeoPoint(0.0, 0.0));
            continue;
        }
        points.append(GeoPoint(coordinate(position[1]), coordinate(position[0])));
    }
    return points;
}

}  // namespace vorna
