#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// One depot location of the Nepal Oil Corporation. Locations are told apart by id alone.
struct NocLocationModel final
{
    qint64 id = 0;
    QString name{};
    std::optional<QString> nameNe{};
    // Carried unchanged, never shown.
    std::optional<QString> category{};
    std::optional<double> latitude{};
    std::optional<double> longitude{};

    // An id that is not a number throws ModelFormatError; a coordinates value that is not an
    // object, or a coordinate that is not a number, only leaves it absent.
    static NocLocationModel fromMap(const nlohmann::ordered_json &map);

    bool hasCoordinates() const { return latitude.has_value() && longitude.has_value(); }
    // nameNe in Nepali when it is there and not empty, else name.
    QString displayName(const QString &languageCode) const;
    NocLocationModel withCoordinates(double newLatitude, double newLongitude) const;

    bool operator==(const NocLocationModel &) const = default;
};

// The bounds of Nepal, both ends included; not-a-number is outside.
bool nocLatitudeInNepal(double value);
bool nocLongitudeInNepal(double value);

// Rupees without the currency word and without grouping: a whole value as an integer
// (1850), any other rounded to two decimals (171.50).
QString nocMoney(double value);

}  // namespace vorna
