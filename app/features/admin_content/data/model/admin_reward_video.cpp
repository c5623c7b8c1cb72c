/*
 * Converts reward videos between the server's JSON and the app's types, in both directions.
 * Answers become models through fromMap, applied to each object of the list, and a draft becomes a
 * JSON text through toJson. The two directions share their key names, apart from the id, which a
 * draft does not carry. A key renamed on one side must be renamed on the other.
 */
#include "admin_reward_video.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

// A number that cannot be read becomes 0, so the caller cannot tell a missing value from a real 0.
qint64 videoNumber(const Json &map, const char *key)
{
    return json_read::truncatedInteger(map, key).value_or(0);
}

}  // namespace

AdminRewardVideoModel AdminRewardVideoModel::fromMap(const Json &map)
{
    return AdminRewardVideoModel{.id = json_read::text(map, "_id"),
                                 .title = json_read::text(map, "title"),
                                 .titleNe = json_read::text(map, "titleNe"),
                                 .youtubeUrl = json_read::text(map, "youtubeUrl"),
                                 .youtubeUrlNe = json_read::text(map, "youtubeUrlNe"),
                                 .durationSeconds = videoNumber(map, "durationSeconds"),
                                 .points = videoNumber(map, "points"),
                                 .targetRoles = json_read::texts(map, "targetRoles"),
                                 .active = json_read::trueOnly(map, "active")};
}

std::string AdminRewardVideoDraft::toJson() const
{
    // Starts as an array so that a draft without roles still sends [] and not null; "customer" and
    // "owner" give ["customer","owner"].
    Json roles = Json::array();
    for (const QString &role : targetRoles)
        roles.push_back(role.toStdString());
    // nlohmann reads a list of pairs that each begin with a string as an object. Empty texts are
    // written too, so the body has the same eight keys each time.
    const Json body{{"title", title.toStdString()},
                    {"titleNe", titleNe.toStdString()},
                    {"youtubeUrl", youtubeUrl.toStdString()},
                    {"youtubeUrlNe", youtubeUrlNe.toStdString()},
                    {"durationSeconds", durationSeconds},
                    {"points", points},
                    {"targetRoles", std::move(roles)},
                    {"active", active}};
    return body.dump();
}

const QStringList &adminRewardVideoRoles()
{
    // These keys are the values stored in targetRoles and sent as they stand.
    static const QStringList roles{QStringLiteral("customer"), QStringLiteral("owner"),
                                   QStringLiteral("manager"), QStringLiteral("delivery"),
                                   QStringLiteral("platform_admin")};
    return roles;
}

std::vector<AdminRewardVideoModel> adminRewardVideosOf(const Json &answer)
{
    return json_read::objects(answer, "items", &AdminRewardVideoModel::fromMap);
}

}  // namespace vorna
