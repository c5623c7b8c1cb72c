/*
 * Reads one area into a value object whose polygon sits behind a shared pointer to const JSON, so
 * copies of an item share it.
 */
#include "coverage_item.h"

#include "core/network/json_text.h"

#include <nlohmann/json.hpp>

namespace vorna {

using Json = nlohmann::ordered_json;

namespace {

const std::shared_ptr<const Json> &emptyPolygon()
{
    // Items without a polygon share this one object, which lets polygon() return a reference
    // without a null check.
    static const auto empty = std::make_shared<const Json>(Json::object());
    return empty;
}

QString textOf(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || it->is_null())
        return {};
    return jsonText(*it);
}

}  // namespace

CoverageItem::CoverageItem()
    : m_polygon(emptyPolygon())
{}

CoverageItem CoverageItem::fromMap(const Json &map)
{
    CoverageItem item;
    if (!map.is_object())
        return item;
    item.m_businessPhone = textOf(map, "businessPhone");
    item.m_businessName = textOf(map, "businessName");
    if (const auto polygon = map.find("polygon"); polygon != map.end() && polygon->is_object())
        item.m_polygon = std::make_shared<const Json>(*polygon);
    return item;
}

bool CoverageItem::operator==(const CoverageItem &other) const
{
    // The polygons are compared by content, not by pointer, so items read from separate answers
    // can be equal.
    return m_businessPhone == other.m_businessPhone && m_businessName == other.m_businessName &&
           *m_polygon == *other.m_polygon;
}

}  // namespace vorna
