/*
 * Translates advertisements between the server's JSON and the app's types, in both directions. A
 * list answer is checked for shape and then read element by element into models, while a draft is
 * turned into the body of the create call. The link typed into a draft is classified on the way
 * out, by the same function that decides whether it is acceptable.
 */
#include "admin_ad.h"

#include "core/network/json_read.h"

#include <nlohmann/json.hpp>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

// Gives UTF-8, which nlohmann requires: dump() throws on a string that is not.
std::string adText(const QString &text)
{
    return text.toStdString();
}

}  // namespace

AdminAdModel AdminAdModel::fromMap(const Json &map)
{
    AdminAdModel ad;
    ad.id = json_read::text(map, "_id");
    ad.title = json_read::text(map, "title");
    ad.titleNe = json_read::optionalText(map, "titleNe");
    ad.imageUrl = json_read::text(map, "imageUrl");
    ad.imageUrlNe = json_read::optionalText(map, "imageUrlNe");
    ad.placement = json_read::textOr(map, "placement", QStringLiteral("home_banner"));
    ad.weight = json_read::strictNumberAsInteger(map, "weight", 0);
    ad.isActive = json_read::trueOnly(map, "isActive");
    ad.advertiserName = json_read::text(map, "advertiserName");
    ad.contactPhone = json_read::text(map, "contactPhone");
    // The counters sit in a nested object on the wire but flat in the model.
    const Json &stats = json_read::object(map, "stats");
    ad.impressions = json_read::strictNumberAsInteger(stats, "impressions", 0);
    ad.clicks = json_read::strictNumberAsInteger(stats, "clicks", 0);
    return ad;
}

const std::vector<QString> &adminAdPlacements()
{
    // Built once and kept for the life of the program, so the returned reference stays valid.
    static const std::vector<QString> placements{
        QStringLiteral("home_banner"), QStringLiteral("order_success"),
        QStringLiteral("history_inline"), QStringLiteral("splash")};
    return placements;
}

std::optional<AdminAdTarget> AdminAdTarget::of(const QString &link)
{
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty())
        return AdminAdTarget{};
    // An in-app path, not a scheme-relative address ("//host").
    if (trimmed.startsWith(QLatin1Char('/')) && !trimmed.startsWith(QLatin1String("//")))
        return AdminAdTarget{.kind = Kind::deeplink, .value = trimmed};
    if (trimmed.startsWith(QLatin1String("https://")) && trimmed.size() > 8
        && !trimmed.contains(QLatin1Char(' ')))
        return AdminAdTarget{.kind = Kind::url, .value = trimmed};
    return std::nullopt;
}

std::string AdminAdDraft::toJson() const
{
    // A refused link would go out as type "none" with its text dropped and no error, so check it
    // before calling.
    const AdminAdTarget target = AdminAdTarget::of(link).value_or(AdminAdTarget{});
    const char *type = target.kind == AdminAdTarget::Kind::deeplink ? "deeplink"
                       : target.kind == AdminAdTarget::Kind::url    ? "url"
                                                                    : "none";
    // The inner braces become an object because each element is a pair that starts with a string;
    // a lone value among them would turn it into an array.
    const Json body{{"target", {{"type", type}, {"value", adText(target.value)}}},
                    {"title", adText(title)},
                    {"titleNe", adText(titleNe)},
                    {"imageUrl", adText(imageUrl)},
                    {"imageUrlNe", adText(imageUrlNe)},
                    {"placement", adText(placement)},
                    {"weight", weight},
                    {"advertiserName", adText(advertiserName)},
                    {"contactPhone", adText(contactPhone)}};
    return body.dump();
}

std::vector<AdminAdModel> adminAdsOf(const Json &answer)
{
    if (!answer.is_object())
        throw ModelFormatError("answer");
    std::vector<AdminAdModel> ads;
    const Json *items = json_read::member(answer, "items");
    // Null counts as absent; another kind that is no array throws.
    if (!items || items->is_null())
        return ads;
    if (!items->is_array())
        throw ModelFormatError("items");
    for (const Json &item : *items) {
        if (!item.is_object())
            throw ModelFormatError("items");
        // An exception from one element abandons the whole list, so no partial result is returned.
        ads.push_back(AdminAdModel::fromMap(item));
    }
    return ads;
}

}  // namespace vorna
