#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// The fuel keys of the price records.
inline constexpr char kNocFuelLpg[] = "lpg";
inline constexpr char kNocFuelPetrol[] = "petrol";
inline constexpr char kNocFuelDiesel[] = "diesel";

// One past price of a fuel.
struct NocPriceHistoryEntry final
{
    double price = 0;
    std::optional<QDateTime> priceDate{};
    // "up", "down" or "none" as sent; absent when not sent.
    std::optional<QString> change{};

    // A price that is not a number throws ModelFormatError.
    static NocPriceHistoryEntry fromMap(const nlohmann::ordered_json &map);

    bool operator==(const NocPriceHistoryEntry &) const = default;
};

// One fuel's price at a location: rupees per 14.2 kg cylinder for LPG, per litre otherwise.
struct NocFuelPrice final
{
    QString fuel{};
    double price = 0;
    // The Corporation's own date of the price.
    std::optional<QDateTime> priceDate{};
    std::optional<QDateTime> lastUpdatedAt{};
    std::optional<double> previousPrice{};
    // "up", "down" or "none".
    QString change = QStringLiteral("none");
    // In the order received.
    std::vector<NocPriceHistoryEntry> history{};

    // A price or previousPrice that is not a number, or a history that is not a list, throws
    // ModelFormatError.
    static NocFuelPrice fromMap(const nlohmann::ordered_json &map);

    bool operator==(const NocFuelPrice &) const = default;
};

// The current prices at one location.
struct NocPriceModel final
{
    std::vector<NocFuelPrice> fuels{};
    // When the server last fetched prices from the Corporation.
    std::optional<QDateTime> lastFetchedAt{};

    // fuels that is not a list, or a location that is not an object, throws ModelFormatError.
    static NocPriceModel fromMap(const nlohmann::ordered_json &map);

    // The first price of the fuel, if any.
    const NocFuelPrice *fuel(const QString &key) const;

    bool operator==(const NocPriceModel &) const = default;
};

}  // namespace vorna
