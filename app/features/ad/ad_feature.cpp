/*
 * Registers an app-wide slot whose build function creates the advertisement carousel, so a screen
 * can show one through the core slot type without including this feature's widget.
 */
#include "ad_feature.h"

#include "features/ad/presentation/widgets/ad_banner_carousel.h"

#include "core/frame/ad_carousel_slot.h"

#include "core/feature/feature_registry.h"

namespace vorna {

void registerAdFeature(FeatureRegistry &registry)
{
    registry.provideAppWide<AdCarouselSlot>([](QWidget *) {
        return std::make_unique<AdCarouselSlot>(
            AdCarouselSlot{.build = [](const AdCarouselArgs &args, QWidget *parent) -> QWidget * {
                return new AdBannerCarousel(args, parent);
            }});
    });
}

}  // namespace vorna
