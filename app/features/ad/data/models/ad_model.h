#pragma once

#include "ad_banner_item.h"
#include "ad_target.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>

namespace vorna {

// One advertisement the platform serves for a placement.
struct AdModel final
{
    QString id{};
    QString title{};
    QString titleNe{};
    QString imageUrl{};
    QString imageUrlNe{};
    AdTarget target{};

    // Every text in its text form, empty when missing or null; a "target" that is not an
    // object is the "none" target. Never fails.
    static AdModel fromMap(const nlohmann::ordered_json &map);

    // The banner of this ad: the Nepali picture when nepali and it has one, else imageUrl.
    AdBannerItem toBannerModel(ImageFit fit, bool nepali) const;
    // The Nepali title when nepali and it is not empty, else title.
    QString titleFor(bool nepali) const;

    bool operator==(const AdModel &) const = default;
};

}  // namespace vorna
