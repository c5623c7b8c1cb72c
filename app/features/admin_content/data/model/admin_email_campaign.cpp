/*
 * Turns the answer about e-mail campaigns into value types. The page's reader walks the list and
 * hands each element to the campaign's reader, then collects the audience sizes and the provider
 * flag. A wrong shape throws ModelFormatError, so a caller gets a whole model or none. The lookups
 * afterwards work on that model alone and send nothing.
 */
#include "admin_email_campaign.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

// A missing or non-text date gives nullopt here, before the strict reader is asked.
std::optional<QDateTime> campaignDate(const Json &map)
{
    const Json *value = json_read::member(map, "createdAt");
    if (!value || !value->is_string())
        return std::nullopt;
    return json_read::strictDate(map, "createdAt");
}

}  // namespace

AdminEmailCampaign AdminEmailCampaign::fromMap(const Json &map)
{
    AdminEmailCampaign campaign;
    campaign.id = json_read::optionalText(map, "_id");
    // "id" is a fallback, read only when "_id" gave nothing.
    if (!campaign.id)
        campaign.id = json_read::optionalText(map, "id");
    campaign.subject = json_read::text(map, "subject");
    // The fallbacks equal the struct's defaults. A campaign that falls back to "sending" also
    // counts in anySending().
    campaign.audience = json_read::textOr(map, "audience", QStringLiteral("everyone"));
    campaign.status = json_read::textOr(map, "status", QStringLiteral("sending"));
    campaign.recipients = json_read::strictNumberAsInteger(map, "recipients", 0);
    campaign.sent = json_read::strictNumberAsInteger(map, "sent", 0);
    // Absent or null leaves failed unset, which keeps "not reported" apart from a reported 0.
    if (const Json *failed = json_read::member(map, "failed"); failed && !failed->is_null())
        campaign.failed = json_read::strictNumberAsInteger(map, "failed", 0);
    campaign.createdAt = campaignDate(map);
    return campaign;
}

qint64 AdminEmailCampaignsModel::reachOf(const QString &audience) const
{
    // The first pair with the key wins; an audience the answer did not list has a reach of 0.
    for (const auto &[key, count] : reach) {
        if (key == audience)
            return count;
    }
    return 0;
}

bool AdminEmailCampaignsModel::anySending() const
{
    return std::any_of(items.begin(), items.end(),
                       [](const AdminEmailCampaign &campaign) { return campaign.sending(); });
}

AdminEmailCampaignsModel AdminEmailCampaignsModel::fromMap(const Json &map)
{
    if (!map.is_object())
        throw ModelFormatError("answer");
    AdminEmailCampaignsModel model;
    // An absent or null list is an empty history, while any other value that is no array is a
    // format error.
    if (const Json *items = json_read::member(map, "items"); items && !items->is_null()) {
        if (!items->is_array())
            throw ModelFormatError("items");
        for (const Json &item : *items) {
            if (!item.is_object())
                throw ModelFormatError("items");
            model.items.push_back(AdminEmailCampaign::fromMap(item));
        }
    }
    const Json &reach = json_read::object(map, "reach");
    for (const auto &[key, value] : reach.items()) {
        // ordered_json keeps the answer's key order, and a vector of pairs carries it on where a
        // map would sort it.
        model.reach.emplace_back(QString::fromStdString(key),
                                 json_read::strictNumberAsInteger(reach, key.c_str(), 0));
    }
    model.providerReady = json_read::trueOnly(map, "providerReady");
    return model;
}

const std::vector<QString> &adminEmailAudiences()
{
    static const std::vector<QString> audiences{QStringLiteral("everyone"),
                                                QStringLiteral("customers"),
                                                QStringLiteral("merchants")};
    return audiences;
}

}  // namespace vorna
