#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// One item a dealer sells besides cylinders. Lenient: a missing or odd value is its default.
struct DealerProductModel final
{
    QString id{};
    QString name{};
    QString category{};
    double price = 0;
    qint64 stock = 0;
    bool isOnSale = false;  // only the literal true

    static DealerProductModel fromMap(const nlohmann::ordered_json &map);
    DealerProductModel copyWith(bool onSale) const;
    bool operator==(const DealerProductModel &) const = default;
};

}  // namespace vorna
