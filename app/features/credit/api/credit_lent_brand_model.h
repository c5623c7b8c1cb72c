#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// The dealer's cylinders of one brand out on loan with an account.
struct CreditLentBrandModel final
{
    QString brandId{};
    QString brandName{};
    qint64 out = 0;

    static CreditLentBrandModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const CreditLentBrandModel &) const = default;
};

}  // namespace vorna
