#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace vorna {

// One reward video of the catalogue.
struct AdminRewardVideoModel final
{
    QString id{};
    QString title{};
    QString titleNe{};
    QString youtubeUrl{};
    QString youtubeUrlNe{};
    qint64 durationSeconds = 0;
    qint64 points = 0;
    QStringList targetRoles{};
    bool active = false;

    static AdminRewardVideoModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminRewardVideoModel &) const = default;
};

// What the sheet saves: all eight values, sent whole (the Nepali texts may be empty, the
// roles none, meaning everyone).
struct AdminRewardVideoDraft final
{
    QString title{};
    QString titleNe{};
    QString youtubeUrl{};
    QString youtubeUrlNe{};
    qint64 durationSeconds = 0;
    qint64 points = 0;
    QStringList targetRoles{};
    bool active = true;

    std::string toJson() const;

    bool operator==(const AdminRewardVideoDraft &) const = default;
};

// The roles a video can target, in the order the sheet offers them.
const QStringList &adminRewardVideoRoles();

// The "items" of the list's answer; none when absent or no list.
std::vector<AdminRewardVideoModel> adminRewardVideosOf(const nlohmann::ordered_json &answer);

}  // namespace vorna
