#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// An account's cylinders of one brand: full, half and empty, and their total.
struct CreditBrandPositionModel final
{
    QString brandName{};
    qint64 full = 0;
    qint64 half = 0;
    qint64 empty = 0;
    qint64 total = 0;

    static CreditBrandPositionModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const CreditBrandPositionModel &) const = default;
};

}  // namespace vorna
