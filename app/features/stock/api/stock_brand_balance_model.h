#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The dealer's stock of one brand. The brand id "other" holds every entry of brands the dealer
// does not track.
struct StockBrandBalanceModel final
{
    QString brandId{};
    QString brandName{};
    qint64 full = 0;
    qint64 half = 0;
    qint64 empty = 0;
    // Low-stock alert when full is at or below it; none: no alert.
    std::optional<qint64> lowStockThreshold{};
    bool onSale = true;
    bool sellsNew = false;
    // Cylinders bought from the brand's company and what they cost, in rupees.
    qint64 purchaseQty = 0;
    qint64 purchaseAmount = 0;

    // Numbers truncated, 0 when missing; a number of another kind throws ModelFormatError.
    static StockBrandBalanceModel fromMap(const nlohmann::ordered_json &map);

    bool isOther() const { return brandId == QLatin1String("other"); }
    // A threshold is set and full stock is at or below it.
    bool isLow() const { return lowStockThreshold && full <= *lowStockThreshold; }
    qint64 total() const { return full + half + empty; }

    bool operator==(const StockBrandBalanceModel &) const = default;
};

}  // namespace vorna
