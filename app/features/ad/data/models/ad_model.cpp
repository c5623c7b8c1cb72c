/*
 * Reads one served advertisement from JSON and picks its picture and title by language.
 */
#include "ad_model.h"

#include "core/network/json_read.h"

namespace vorna {

AdModel AdModel::fromMap(const nlohmann::ordered_json &map)
{
    return {.id = json_read::text(map, "_id"),
            .title = json_read::text(map, "title"),
            .titleNe = json_read::text(map, "titleNe"),
            .imageUrl = json_read::text(map, "imageUrl"),
            .imageUrlNe = json_read::text(map, "imageUrlNe"),
            .target = AdTarget::fromMap(json_read::object(map, "target"))};
}

AdBannerItem AdModel::toBannerModel(ImageFit fit, bool nepali) const
{
    // The fallback works one way only: when nepali is false and imageUrl is empty, the path stays
    // empty even if imageUrlNe is set.
    return {
        .imagePath = nepali && !imageUrlNe.isEmpty() ? imageUrlNe : imageUrl, .id = id, .fit = fit};
}

QString AdModel::titleFor(bool nepali) const
{
    return nepali && !titleNe.isEmpty() ? titleNe : title;
}

}  // namespace vorna
