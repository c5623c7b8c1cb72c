#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// Who placed an order for the customer: a dealer's "merchant" or an "agent".
struct PlacedByInfoModel final
{
    QString name{};
    QString roleTag = QStringLiteral("merchant");

    static PlacedByInfoModel fromMap(const nlohmann::ordered_json &map);

    bool isAgent() const { return roleTag == u"agent"; }

    bool operator==(const PlacedByInfoModel &) const = default;
};

}  // namespace vorna
