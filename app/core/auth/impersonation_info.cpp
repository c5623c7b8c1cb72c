/*
 * Converts a session's user to and from the JSON kept in storage. The end time decides whether a
 * stored value is usable.
 */
#include "impersonation_info.h"

#include "core/network/json_read.h"

namespace vorna {

using nlohmann::ordered_json;

ordered_json ImpersonationInfo::toMap() const
{
    // Pairs that each begin with a string become a JSON object. The time is written in UTC: 14:45
    // at +05:45 is stored as 09:00 with a Z.
    return {{"name", name.toStdString()},
            {"phone", phone.toStdString()},
            {"endsAt", endsAt.toUTC().toString(Qt::ISODateWithMs).toStdString()}};
}

QDateTime ImpersonationInfo::parseTime(const QString &text)
{
    if (text.isEmpty())
        return {};
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

std::optional<ImpersonationInfo> ImpersonationInfo::fromMap(const ordered_json &value)
{
    if (!value.is_object())
        return std::nullopt;
    const QDateTime endsAt = parseTime(json_read::text(value, "endsAt"));
    // Only the time is checked; an empty name or phone does not reject the entry.
    if (!endsAt.isValid())
        return std::nullopt;
    return ImpersonationInfo{.name = json_read::text(value, "name"),
                             .phone = json_read::text(value, "phone"),
                             .endsAt = endsAt};
}

}  // namespace vorna
