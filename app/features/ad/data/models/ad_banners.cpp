/*
 * Builds the pages of the advertisement carousel from the served ads or, when there are none, from
 * pictures in the asset bundle. Bundled pages get ids with a common prefix, and isFallbackAdId
 * recognises them by that prefix alone.
 */
#include "ad_banners.h"

#include "house_ads.h"

namespace vorna {

namespace {

const QString kFallbackAdPrefix = QStringLiteral("fallback-");

}  // namespace

bool isFallbackAdId(const QString &id)
{
    return id.startsWith(kFallbackAdPrefix);
}

std::vector<AdBannerItem> fallbackAdBanners(ImageFit fit, bool nepali)
{
    std::vector<AdBannerItem> banners;
    // The flag is read on each call, so a list built before the house banners are detected holds
    // the generic ones.
    if (houseAdsBundled()) {
        const QString language = nepali ? QStringLiteral("ne") : QStringLiteral("en");
        for (const char *name : {"refer", "loyalty", "safety"}) {
            const QString named = QString::fromLatin1(name);
            // For example, "refer" in Nepali gives "asset/img/ads/house_refer_ne.png" with the id
            // "fallback-refer".
            banners.push_back({.imagePath = QStringLiteral("asset/img/ads/house_") + named + u'_' +
                                            language + QStringLiteral(".png"),
                               .id = kFallbackAdPrefix + named,
                               .fit = fit});
        }
        return banners;
    }
    for (int position = 1; position <= 4; ++position)
        banners.push_back({.imagePath = QStringLiteral("asset/img/ads/ads%1.png").arg(position),
                           .id = kFallbackAdPrefix + QString::number(position),
                           .fit = fit});
    return banners;
}

std::vector<AdBannerItem> adsToBanners(const std::vector<AdModel> &ads, ImageFit fit, bool nepali)
{
    if (ads.empty())
        return fallbackAdBanners(fit, nepali);
    std::vector<AdBannerItem> banners;
    banners.reserve(ads.size());
    for (const AdModel &ad : ads)
        banners.push_back(ad.toBannerModel(fit, nepali));
    return banners;
}

}  // namespace vorna
