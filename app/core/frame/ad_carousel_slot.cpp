/*
 * Looks up the slot provided above context; a slot with an empty build function also gives null.
 */
#include "ad_carousel_slot.h"

#include "core/bloc/provider.h"

namespace vorna {

QWidget *buildAdCarousel(QWidget *context, const AdCarouselArgs &args)
{
    const AdCarouselSlot *slot = ProviderScope::find<AdCarouselSlot>(context);
    return slot && slot->build ? slot->build(args, context) : nullptr;
}

}  // namespace vorna
