#pragma once

#include "core/frame/image_builder.h"

#include <QString>

namespace vorna {

// One page of the advertisement carousel: the picture (an absolute http(s) URL or an image
// of the asset bundle), the id of its ad (or one that begins with "fallback-") and how the
// picture fills the banner.
struct AdBannerItem final
{
    QString imagePath{};
    QString id{};
    ImageFit fit = ImageFit::cover;

    bool operator==(const AdBannerItem &) const = default;
};

}  // namespace vorna
