#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <memory>

namespace vorna {

// One dealer's service area as the platform sends it.
class CoverageItem final
{
public:
    CoverageItem();

    // Lenient: the two texts in their text form ("" when missing or null), the polygon when
    // it is an object (else empty). Never fails.
    static CoverageItem fromMap(const nlohmann::ordered_json &map);

    const QString &businessPhone() const { return m_businessPhone; }
    const QString &businessName() const { return m_businessName; }
    // The area in GeoJSON polygon form; an empty object when there was none.
    const nlohmann::ordered_json &polygon() const { return *m_polygon; }

    bool operator==(const CoverageItem &other) const;

private:
    QString m_businessPhone;
    QString m_businessName;
    std::shared_ptr<const nlohmann::ordered_json> m_polygon;
};

}  // namespace vorna
