/*
 * Turns a JSON map into a video, picks its text by language and finds the video id in a link.
 */
#include "reward_video_model.h"

#include "core/network/json_read.h"

#include <QRegularExpression>

namespace vorna {

RewardVideoModel RewardVideoModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.title = json_read::text(map, "title"),
            .titleNe = json_read::text(map, "titleNe"),
            .youtubeUrl = json_read::text(map, "youtubeUrl"),
            .youtubeUrlNe = json_read::text(map, "youtubeUrlNe"),
            .points = json_read::truncatedInteger(map, "points").value_or(0),
            .claimed = json_read::trueOnly(map, "claimed")};
}

QString RewardVideoModel::displayTitle(bool nepali) const
{
    // An empty Nepali title falls back to the default one. The reverse does not happen: outside
    // Nepali, an empty title stays empty even if titleNe has text.
    return nepali && !titleNe.isEmpty() ? titleNe : title;
}

QString RewardVideoModel::displayUrl(bool nepali) const
{
    return nepali && !youtubeUrlNe.isEmpty() ? youtubeUrlNe : youtubeUrl;
}

std::optional<QString> youtubeVideoId(const QString &link)
{
    if (link.size() == 11 && !link.contains(QLatin1String("http")))
        return link;
    // Each pattern keeps the id in group 1, which the loop below relies on, so any other group
    // must be non-capturing. The closing lookahead refuses a longer run: "v=" followed by 12 id
    // characters does not match. In the watch forms "v" may follow other parameters, as in
    // "watch?t=5&v=".
    static const QRegularExpression forms[] = {
        QRegularExpression(QStringLiteral(
            R"(^(?:https?://)?(?:www\.|m\.)?youtube\.com/watch\?(?:[^#]*&)?v=([A-Za-z0-9_-]{11})(?![A-Za-z0-9_-]))")),
        QRegularExpression(QStringLiteral(
            R"(^(?:https?://)?(?:www\.)?youtube(?:-nocookie)?\.com/embed/([A-Za-z0-9_-]{11})(?![A-Za-z0-9_-]))")),
        QRegularExpression(
            QStringLiteral(R"(^(?:https?://)?youtu\.be/([A-Za-z0-9_-]{11})(?![A-Za-z0-9_-]))")),
        QRegularExpression(QStringLiteral(
            R"(^(?:https?://)?(?:www\.|m\.)?youtube\.com/shorts/([A-Za-z0-9_-]{11})(?![A-Za-z0-9_-]))")),
        QRegularExpression(QStringLiteral(
            R"(^(?:https?://)?music\.youtube\.com/watch\?(?:[^#]*&)?v=([A-Za-z0-9_-]{11})(?![A-Za-z0-9_-]))")),
    };
    const QString trimmed = link.trimmed();
    for (const QRegularExpression &form : forms) {
        const QRegularExpressionMatch match = form.match(trimmed);
        if (match.hasMatch())
            return match.captured(1);
    }
    return std::nullopt;
}

}  // namespace vorna
