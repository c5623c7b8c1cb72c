// Arbitrary bytes as the answers the location services read: the coverage areas of the
// platform, their outlines and a geocoding result, plus a typed coordinate pair.
#include "core/location/coverage_areas.h"
#include "core/location/place_label.h"
#include "core/network/answer_body.h"
#include "core/network/api_exception.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    nlohmann::ordered_json answer;
    try {
        answer = vorna::decodeAnswerBody(bytes);
    } catch (const vorna::ApiException &) {
        // Nested too deeply: the client fails the call with this error.
        return 0;
    }

    QList<vorna::CoverageItem> items;
    try {
        items = vorna::parseCoverageItems(answer);
    } catch (const std::runtime_error &) {
        // A refused shape is the reader's answer; the repository then uses its cache.
    }
    for (const vorna::CoverageItem &item : items) {
        (void)item.polygon().dump();
        (void)vorna::polygonToLatLngs(item.polygon());
    }
    (void)vorna::polygonToLatLngs(answer);
    if (answer.is_object() && answer.contains("results"))
        (void)vorna::placeLabelFromGeocode(answer.at("results"));
    (void)vorna::placeLabelFromGeocode(answer);
    (void)vorna::parseLatLng(QString::fromUtf8(bytes));
    return 0;
}
