#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace vorna {

// One alert the user asked the server for: a fuel-price change at a depot ("noc_price") or
// gas becoming available at a delivery location ("area_availability").
struct SubscriptionModel final
{
    QString id{};
    QString kind{};
    // Always an object.
    nlohmann::ordered_json scope = nlohmann::ordered_json::object();
    QString state = QStringLiteral("active");

    // Lenient: every value turned into text, a scope that is not an object read as empty.
    static SubscriptionModel fromMap(const nlohmann::ordered_json &map);

    bool isActiveOrFulfilled() const;
    // A live fuel-price alert for fuel at the depot location; ids compare in text form.
    bool matchesNocPrice(const QString &fuel, qint64 nocLocationId) const;
    // A live availability alert whose scope's label (in text form) is exactly label.
    bool matchesAreaOrNocLabel(const QString &label) const;

    bool operator==(const SubscriptionModel &) const = default;
};

}  // namespace vorna
