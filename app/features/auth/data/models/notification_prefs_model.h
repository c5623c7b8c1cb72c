#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// The user's notification switches. Switches are on unless the literal false; quiet
// hours are off unless the literal true.
struct NotificationPrefsModel final
{
    bool orderStatus = true;
    bool priceChange = true;
    bool areaAvailability = true;
    bool promotions = true;
    bool billing = true;
    bool quietHoursEnabled = false;
    QString quietHoursStart = QStringLiteral("22:00");
    QString quietHoursEnd = QStringLiteral("07:00");
    bool emailChannel = true;
    bool marketingEmail = true;

    // Every switch on, quiet hours off from "22:00" to "07:00": the parse of {}.
    static NotificationPrefsModel defaults() { return {}; }
    static NotificationPrefsModel fromMap(const nlohmann::ordered_json &map);

    // An absent value keeps the field.
    struct Changes
    {
        std::optional<bool> orderStatus = {};
        std::optional<bool> priceChange = {};
        std::optional<bool> areaAvailability = {};
        std::optional<bool> promotions = {};
        std::optional<bool> billing = {};
        std::optional<bool> quietHoursEnabled = {};
        std::optional<QString> quietHoursStart = {};
        std::optional<QString> quietHoursEnd = {};
        std::optional<bool> emailChannel = {};
        std::optional<bool> marketingEmail = {};
    };
    NotificationPrefsModel copyWith(const Changes &changes) const;

    bool operator==(const NotificationPrefsModel &) const = default;
};

}  // namespace vorna
