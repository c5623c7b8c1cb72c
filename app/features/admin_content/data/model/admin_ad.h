#pragma once

#include <nlohmann/json_fwd.hpp>

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace vorna {

// One advertisement as the administrators' list shows it.
struct AdminAdModel final
{
    QString id{};
    QString title{};
    std::optional<QString> titleNe{};
    QString imageUrl{};
    std::optional<QString> imageUrlNe{};
    QString placement = QStringLiteral("home_banner");
    qint64 weight = 0;
    bool isActive = false;
    QString advertiserName{};
    QString contactPhone{};
    qint64 impressions = 0;
    qint64 clicks = 0;

    // Throws ModelFormatError when "weight", "impressions" or "clicks" is present but no number.
    static AdminAdModel fromMap(const nlohmann::ordered_json &map);

    bool operator==(const AdminAdModel &) const = default;
};

// The placements a new advertisement may take, in the order the sheet offers them.
const std::vector<QString> &adminAdPlacements();

// Where an advertisement leads when tapped, from the link as typed (trimmed): nothing, an
// in-app page ("/LoyaltyPage") or a web page over https. Anything else is refused: a text of
// another scheme ("javascript:", "http:") would be shown to every user as a link.
struct AdminAdTarget final
{
    enum class Kind { none, deeplink, url };

    Kind kind = Kind::none;
    QString value{};

    // None for a link that is neither blank, an in-app path nor an https address.
    static std::optional<AdminAdTarget> of(const QString &link);

    bool operator==(const AdminAdTarget &) const = default;
};

// A new advertisement as the sheet hands it over; every text already trimmed.
struct AdminAdDraft final
{
    QString title{};
    QString titleNe{};
    QString imageUrl{};
    QString imageUrlNe{};
    QString placement = QStringLiteral("home_banner");
    qint64 weight = 0;
    QString advertiserName{};
    QString contactPhone{};
    QString link{};

    // The create call's body: "target", then every text and the weight, each always present.
    // Only for a draft whose link AdminAdTarget::of accepts.
    std::string toJson() const;

    bool operator==(const AdminAdDraft &) const = default;
};

// The "items" of the list's answer; none when "items" is absent. An answer that is no object,
// or an element that is no object, throws ModelFormatError.
std::vector<AdminAdModel> adminAdsOf(const nlohmann::ordered_json &answer);

}  // namespace vorna
