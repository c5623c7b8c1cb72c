#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// Where a tap on an advertisement leads: "url" (a web address), "deeplink" (an in-app
// location such as "/LoyaltyPage"); any other type leads nowhere.
struct AdTarget final
{
    QString type = QStringLiteral("none");
    QString value{};

    // "type" in its text form, "none" when missing or null; "value" in its text form, empty
    // when missing or null. Anything that is not an object is the "none" target.
    static AdTarget fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdTarget &) const = default;
};

}  // namespace vorna
