/*
 * Turns the public configuration document into one model, section by section. The versions, the
 * support contacts and maintenanceMode are strict and can reject the whole document, while links,
 * layout and survey values fall back to empty.
 */
#include "platform_shell_config_model.h"

#include "core/network/json_text.h"

namespace vorna {

namespace {

// A survey value in its text form; empty when missing or null.
QString surveyText(const nlohmann::ordered_json &survey, const char *key)
{
    const auto value = survey.find(key);
    return value == survey.end() || value->is_null() ? QString() : jsonText(*value);
}

}  // namespace

std::optional<PlatformShellConfigModel>
PlatformShellConfigModel::fromJson(const nlohmann::ordered_json &json)
{
    if (!json.is_object())
        return std::nullopt;
    // A missing section comes back as an empty object, so {} parses: versions 0.0.0, maintenance
    // off, contacts empty. A section of another type, such as "survey": [], ends the parse below.
    const auto appVersion = strictObject(json, "appVersion");
    const auto support = strictObject(json, "support");
    const auto socialLinks = strictObject(json, "socialLinks");
    const auto survey = strictObject(json, "survey");
    if (!appVersion || !support || !socialLinks || !survey)
        return std::nullopt;
    PlatformShellConfigModel parsed;
    const auto maintenance = json.find("maintenanceMode");
    // Only a real boolean counts: the text "true" or the number 1 rejects the document, while null
    // keeps the default false.
    if (maintenance != json.end() && !maintenance->is_null()) {
        if (!maintenance->is_boolean())
            return std::nullopt;
        parsed.maintenanceMode = maintenance->get<bool>();
    }
    std::optional<AppVersionUpdateModel> versions = AppVersionUpdateModel::fromJson(*appVersion);
    std::optional<SupportContactModel> contacts = SupportContactModel::fromJson(*support);
    if (!versions || !contacts)
        return std::nullopt;
    parsed.appVersion = std::move(*versions);
    parsed.support = std::move(*contacts);
    parsed.socialLinks = SocialLinksModel::fromJson(*socialLinks);
    if (const auto layout = json.find("moreTileLayout"); layout != json.end())
        parsed.moreTileLayout = MoreTileLayout::fromJson(*layout);
    parsed.surveyUrl = surveyText(*survey, "url");
    parsed.surveyTitle = surveyText(*survey, "title");
    return parsed;
}

}  // namespace vorna
