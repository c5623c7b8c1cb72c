/*
 * Converts an inbox entry from and to JSON and keeps its tap target in step. The target is derived
 * from the other fields, so reading finishes by computing it and writing leaves it out. The extra
 * data is held as JSON text and parsed again wherever its keys are needed.
 */
#include "notification_model.h"

#include "core/network/json_read.h"
#include "core/utils/clock.h"
#include "core/utils/date_utils.h"

#include <nlohmann/json.hpp>

namespace vorna {

using nlohmann::ordered_json;

NotificationModel NotificationModel::fromMap(const ordered_json &map)
{
    NotificationModel model;
    model.seen = json_read::trueOnly(map, "seen");
    model.id = json_read::text(map, "_id");
    model.notification = json_read::text(map, "notification");
    model.notificationType = json_read::text(map, "notificationType");
    const std::optional<QDateTime> created = parseUtcFromApi(json_read::text(map, "createdAt"));
    model.createdAt =
        created && created->isValid() ? created->toUTC() : Clock::current().now().toUTC();
    // Keeps a missing or null audience unset, apart from one that is present but empty.
    if (const ordered_json *audience = json_read::member(map, "audience");
        audience && !audience->is_null())
        model.audience = json_read::text(map, "audience");
    // Anything but an object, such as a list or null, leaves the default "{}".
    if (const ordered_json *data = json_read::member(map, "data"); data && data->is_object())
        model.data = QByteArray::fromStdString(data->dump());
    model.updateTarget();
    return model;
}

ordered_json NotificationModel::toMap() const
{
    ordered_json map{{"seen", seen},
                     {"_id", id.toStdString()},
                     {"notification", notification.toStdString()},
                     {"notificationType", notificationType.toStdString()},
                     {"createdAt", createdAt.toUTC().toString(Qt::ISODateWithMs).toStdString()}};
    map["audience"] = audience ? ordered_json(audience->toStdString()) : ordered_json();
    // With exceptions off, unreadable text gives a discarded value, which is not an object and so
    // becomes an empty one.
    map["data"] = ordered_json::parse(data.toStdString(), nullptr, false);
    if (!map["data"].is_object())
        map["data"] = ordered_json::object();
    return map;
}

void NotificationModel::updateTarget()
{
    ordered_json map = ordered_json::parse(data.toStdString(), nullptr, false);
    if (!map.is_object())
        map = ordered_json::object();
    map["notificationType"] = notificationType.toStdString();
    // A null is written even without an audience, so that one inside the data cannot take its
    // place.
    map["audience"] = audience ? ordered_json(audience->toStdString()) : ordered_json();
    m_target = NotificationTarget::fromPush(map);
}

}  // namespace vorna
