#pragma once

#include "ad_banner_item.h"
#include "ad_model.h"

#include <vector>

namespace vorna {

// Whether id names a banner that ships with the application; those are never reported.
bool isFallbackAdId(const QString &id);

// The banners that ship with the application: the three house banners of the language
// ("refer", "loyalty", "safety") once houseAdsBundled() holds, else the four generic ones.
std::vector<AdBannerItem> fallbackAdBanners(ImageFit fit, bool nepali);

// One banner per ad in the server's order; the fallback banners when there are no ads.
std::vector<AdBannerItem> adsToBanners(const std::vector<AdModel> &ads, ImageFit fit, bool nepali);

}  // namespace vorna
