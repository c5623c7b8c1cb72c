#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>

namespace vorna {

// A published video a customer can earn points for.
struct RewardVideoModel final
{
    QString title{};
    QString titleNe{};
    QString youtubeUrl{};
    QString youtubeUrlNe{};
    qint64 points = 0;
    bool claimed = false;

    // Lenient: texts in their text form ("" when missing or null), points a number truncated
    // (0 otherwise), claimed only for the literal true.
    static RewardVideoModel fromMap(const nlohmann::ordered_json &map);

    QString displayTitle(bool nepali) const;
    QString displayUrl(bool nepali) const;

    bool operator==(const RewardVideoModel &) const = default;
};

// The 11-character id of a YouTube link: the link itself when it is 11 characters without
// "http", else the id of a watch ("v="), embed (also on the privacy-enhanced host), short
// link, shorts or music link; none otherwise.
std::optional<QString> youtubeVideoId(const QString &link);

}  // namespace vorna
