#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace vorna {

// One e-mail campaign of the history.
struct AdminEmailCampaign final
{
    std::optional<QString> id{};
    QString subject{};
    QString audience = QStringLiteral("everyone");
    QString status = QStringLiteral("sending");
    qint64 recipients = 0;
    qint64 sent = 0;
    std::optional<qint64> failed{};
    std::optional<QDateTime> createdAt{};

    // Neither "sent" nor "failed": the server is still sending it.
    bool sending() const
    {
        return status != QLatin1String("sent") && status != QLatin1String("failed");
    }

    // Throws ModelFormatError when a count is present but no number.
    static AdminEmailCampaign fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminEmailCampaign &) const = default;
};

// The campaigns page's document: the history, the reach of each audience and whether the
// e-mail provider is ready.
struct AdminEmailCampaignsModel final
{
    std::vector<AdminEmailCampaign> items{};
    std::vector<std::pair<QString, qint64>> reach{};
    bool providerReady = false;

    qint64 reachOf(const QString &audience) const;
    bool anySending() const;

    // Throws ModelFormatError for an answer that is no object, an element of "items" that is
    // no object, or a reach that is present but no number.
    static AdminEmailCampaignsModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminEmailCampaignsModel &) const = default;
};

// The audiences in the order the page offers them.
const std::vector<QString> &adminEmailAudiences();

}  // namespace vorna
